#pragma once

#include <QString>

class QIODevice;

// A file that takes the place of `target` only once it is complete: it is written as a
// private side file beside the target (SideFiles: same folder, so the final rename cannot
// cross file systems; readable by the user alone, as the database), can be checked there, and
// commit() renames it over the target in one step. Until then the target stays as it was; an
// uncommitted temporary is removed.
class PendingFile
{
public:
    explicit PendingFile(const QString &target);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    QString target() const { return m_target; }
    // The temporary file; empty until copyFrom() has made it.
    QString temporaryPath() const { return m_temporary; }

    // Makes the temporary, empty, for whoever fills it (an earlier one is dropped). False,
    // with the Persian cause in *error, when it cannot be made.
    bool create(QString *error);
    // Fills the temporary with the bytes of `source`. False, with the Persian cause in *error
    // (a disk that filled up is told as such), when the source cannot be read or the
    // temporary cannot be written.
    bool copyFrom(const QString &source, QString *error);
    // The same with the bytes of `source` from its current position to its end.
    bool copyFrom(QIODevice &source, QString *error);
    // Renames the temporary over the target, replacing an existing file.
    bool commit(QString *error);

private:
    void discard();

    QString m_target;
    QString m_temporary;
};

// Renames `from` to `to` in one step, replacing an existing `to`.
bool ReplaceFile(const QString &from, const QString &to, QString *error);
