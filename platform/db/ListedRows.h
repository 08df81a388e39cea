#pragma once

#include "DatabaseProblem.h"

#include <QStringList>
#include <QtGlobal>
#include <functional>

// The rows of a list as its window shows them at one moment (its search and its order, every
// row, not only those read so far), fixed when made and read afresh from the database each
// time. Reading touches no window, so a worker thread may read while the window goes on.
class ListedRows
{
public:
    // Receives the cells of one row; returns false to stop the reading.
    using Take = std::function<bool(const QStringList &cells)>;
    using Count = std::function<qint64()>;
    // Hands `take` the rows; false, with the Persian cause in `cause`, when they could not all
    // be read.
    using Read = std::function<bool(const Take &take, QString *cause)>;

    // A list that cannot be read.
    ListedRows() = default;
    ListedRows(Count count, Read read) : m_count(std::move(count)), m_read(std::move(read)) {}
    // A list whose reading tells no cause of its own when it fails.
    ListedRows(Count count, std::function<bool(const Take &take)> read)
        : m_count(std::move(count)), m_read([read = std::move(read)](const Take &take, QString *cause) {
              if (read(take))
                  return true;
              *cause = QStringLiteral("خواندن ليست پيش از پايان آن متوقف شد.");
              return false;
          })
    {
    }

    // The number of rows; -1 when the database cannot be read.
    qint64 count() const { return m_count ? m_count() : -1; }
    // Hands `take` the cells of each row in the list's order until it returns false; false
    // when the database cannot be read (any more): `cause`, when given, then tells why, and
    // the rows handed over until then are only a part of the list.
    bool read(const Take &take, QString *cause = nullptr) const
    {
        QString unused;
        QString &told = cause ? *cause : unused;
        if (!m_read) {
            told = DatabaseProblem::noDatabaseText();
            return false;
        }
        return m_read(take, &told);
    }

private:
    Count m_count;
    Read m_read;
};
