#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <optional>

// Replaces one file in steps, so that it can take part in a larger change that may still fail:
// stage() writes the new content beside the file (making its folder when missing), commit()
// puts it in place in one rename, and undo() after a commit gives back what the file held.
// A staged file that is never committed leaves nothing behind.
//
// From commit() until the larger change is made (settle()) or given up (undo()), a record of
// what the file held lies beside it, complete on disk before the file is replaced:
// "<file>.before-save" with the earlier content, or "<file>.new-save" when there was no file.
// A run cut off in between leaves its record, and recoverInterrupted() settles it at the next
// start.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);

    bool stage(const QByteArray &content);
    bool commit();
    // The larger change is made: the committed file stays and its record goes.
    void settle();
    void undo();

    // Settles the records that cut-off runs left in `folder` for files whose names `isOwnName`
    // recognises as the caller's: a file whose larger change `wasMade` (given the file's path)
    // says was made stays as it is; any other gets back what it held before (or is removed
    // when there was none). The records go; nothing else in the folder is touched.
    static void recoverInterrupted(const QString &folder,
                                   const std::function<bool(const QString &name)> &isOwnName,
                                   const std::function<bool(const QString &path)> &wasMade);

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    QString m_path;
    QSaveFile m_file;
    std::optional<QByteArray> m_previous; // the content before commit(), when there was a file
    bool m_committed = false;
    QString m_error;
};
