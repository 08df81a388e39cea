#pragma once

#include "db/RecordTexts.h"

#include <QString>
#include <QStringList>
#include <optional>

class DataControl;

// The rows of a small list that its window edits in a box or two (the categories, the news
// feeds), through the window's data control: adding a row unless another one already holds
// its text in the list's unique column, rewriting a row, deleting one. Every text is stored
// with its leading and trailing blanks removed.
class SimpleListRecords
{
public:
    using Outcome = RecordOutcome;
    enum class Saved
    {
        Done,
        Taken, // another row holds the unique column's text: nothing was written
        Gone,  // the row to rewrite no longer exists: nothing was written
        Failed
    };

    // `columns`: the edited columns, in the order of the texts; `uniqueColumn`: the one of them
    // whose text no added row may share with another row (a rewrite is not checked). Names
    // the program fixed.
    SimpleListRecords(DataControl &table, QStringList columns, QString uniqueColumn);

    // The texts of row `id` (a column without a value reads as empty); Missing when no row has
    // the ID, Failed when the table cannot be read.
    Outcome load(qint64 id, QStringList *texts);
    // Adds a row of `typed`, or, with an `id`, writes `typed` over that row (not checked
    // against the other rows: a rename may give a row the text of another).
    Saved save(std::optional<qint64> id, const QStringList &typed);
    // Deletes row `id`; Missing when it was gone already.
    Outcome remove(qint64 id);

    // What went wrong in the last failed call.
    QString lastError() const { return m_lastError; }

private:
    Saved add(const QStringList &typed);
    Saved change(qint64 id, const QStringList &typed);
    bool write(const QStringList &typed);

    DataControl &m_table;
    QStringList m_columns;
    QString m_uniqueColumn;
    QString m_lastError;
};
