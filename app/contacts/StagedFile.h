#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <optional>

// Replaces one file in steps, so that it can take part in a larger change that may still fail:
// stage() writes the new content beside the file (making its folder when missing), commit()
// puts it in place in one rename, and undo() after a commit gives back what the file held.
// A staged file that is never committed leaves nothing behind.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);

    bool stage(const QByteArray &content);
    bool commit();
    void undo();

    // Why the last step failed, in Persian (the system's own words go to the log).
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);
    // Tells why `file` could not be written (`size` bytes were to be written).
    bool failWriting(const QFileDevice &file, qint64 size);

    QString m_path;
    QSaveFile m_file;
    std::optional<QByteArray> m_previous; // the content before commit(), when there was a file
    bool m_committed = false;
    QString m_error;
};
