#pragma once

#include <QByteArray>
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

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    QString m_path;
    QSaveFile m_file;
    std::optional<QByteArray> m_previous; // the content before commit(), when there was a file
    bool m_committed = false;
    QString m_error;
};
