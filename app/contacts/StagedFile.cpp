/*
 * Replaces one file in stages, using QSaveFile for the new content and a record file beside the
 * target. The calls go in order: stage() writes a temporary file, commit() writes the record and
 * then puts the new file in place, and settle() or undo() ends the change. commit() leaves
 * m_previous and m_committed for settle() and undo() to use. recoverInterrupted() works from the
 * records alone, at a later start.
 */
#include "StagedFile.h"

#include "files/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString BeforeSuffix = u".before-save"_s; // the record of a file that was there, with its content
const QString NewSuffix = u".new-save"_s;       // the record of a file that was not

// Writes `content` to `path` in one step (a whole file or none).
bool writeWhole(const QString &path, const QByteArray &content, QString *error)
{
    // QSaveFile writes to a temporary file and renames it on commit(), so `path` never holds part
    // of the content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = FileFailure::cause(file);
        return false;
    }
    if (file.write(content) != content.size() || !file.commit()) {
        *error = FileFailure::causeOfWrite(file);
        return false;
    }
    return true;
}

void removeRecords(const QString &path)
{
    // Removal errors are ignored; commit() leaves no more than one of the two records in place.
    QFile::remove(path + BeforeSuffix);
    QFile::remove(path + NewSuffix);
}

} // namespace

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(path) {}

bool StagedFile::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool StagedFile::stage(const QByteArray &content)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(u"پوشه «%1» ساخته نشد."_s.arg(QDir::toNativeSeparators(folder)));
    // cancelWriting() leaves no temporary file behind when staging fails.
    if (!m_file.open(QIODevice::WriteOnly)) {
        const QString error = FileFailure::cause(m_file);
        m_file.cancelWriting();
        return fail(error);
    }
    // Flushed, not committed: the content waits in the temporary file until commit().
    if (m_file.write(content) != content.size() || !m_file.flush()) {
        const QString error = FileFailure::causeOfWrite(m_file);
        m_file.cancelWriting();
        return fail(error);
    }
    return true;
}

bool StagedFile::commit()
{
    QFile current(m_path);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return fail(FileFailure::cause(current));
        m_previous = current.readAll();
        current.close();
    }
    // Stale records go first, so the record written next is the only one.
    removeRecords(m_path);
    QString error;
    // A file that was not there gets an empty ".new-save" record; the suffix, not the content,
    // tells the two cases apart.
    if (!writeWhole(m_path + (m_previous ? BeforeSuffix : NewSuffix), m_previous.value_or(QByteArray()),
                    &error)) {
        m_file.cancelWriting();
        return fail(error);
    }
    if (!m_file.commit()) {
        removeRecords(m_path);
        return fail(FileFailure::causeOfWrite(m_file));
    }
    m_committed = true;
    return true;
}

void StagedFile::settle()
{
    if (m_committed)
        removeRecords(m_path);
    m_committed = false;
}

void StagedFile::undo()
{
    if (!m_committed)
        return;
    // Cleared first, so a second undo() does nothing.
    m_committed = false;
    QString error;
    if (!m_previous)
        QFile::remove(m_path);
    else if (!writeWhole(m_path, *m_previous, &error))
        return; // the record stays, for the next start to put the file back
    removeRecords(m_path);
}

void StagedFile::recoverInterrupted(const QString &folder,
                                    const std::function<bool(const QString &name)> &isOwnName,
                                    const std::function<bool(const QString &path)> &wasMade)
{
    const QFileInfoList records =
        QDir(folder).entryInfoList({u"*"_s + BeforeSuffix, u"*"_s + NewSuffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &record : records) {
        const bool hadFile = record.fileName().endsWith(BeforeSuffix);
        // Example: "notes.txt.before-save" gives `hadFile` true and `path` "notes.txt".
        const QString path = record.filePath().chopped((hadFile ? BeforeSuffix : NewSuffix).size());
        if (record.isSymLink() || !isOwnName(QFileInfo(path).fileName()))
            continue; // not a record of ours
        if (!wasMade(path)) {
            // The change was not made and there was no earlier file, so the new file is removed.
            if (!hadFile) {
                QFile::remove(path);
            } else {
                QFile earlier(record.filePath());
                QString error;
                if (!earlier.open(QIODevice::ReadOnly) || !writeWhole(path, earlier.readAll(), &error))
                    continue; // kept for a later start
            }
        }
        // Reached once the change was made or the file was put back; a record whose restore failed
        // stays.
        QFile::remove(record.filePath());
    }
}
