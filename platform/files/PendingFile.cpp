/*
 * Writes a file beside its target and renames it over the target in one step. create() and
 * copyFrom() make a private side file through SideFiles and keep only its path; copyFrom() fills
 * it in 1 MiB chunks, flushes it and syncs it to disk. commit() renames it with ReplaceFile. Each
 * new create or copy first discards the earlier temporary, and the destructor removes one never
 * committed.
 */
#include "PendingFile.h"

#include "FileFailure.h"
#include "SideFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    // On Windows the path goes as wide text with backslashes; elsewhere it goes as the bytes
    // QFile::encodeName gives.
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts what was written on the disk before the file is renamed into place, so that a
// crash cannot leave a renamed but empty file.
bool syncToDisk(QFileDevice &file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

bool ReplaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code failure;
    // With an error_code, rename reports failure there instead of throwing; the cause is built
    // from it, logging both paths and the system's message.
    std::filesystem::rename(nativePath(from), nativePath(to), failure);
    if (failure && error)
        *error = FileFailure::cause(failure, from + u" -> "_s + to + u": "_s +
                                                 QString::fromLocal8Bit(failure.message()));
    return !failure;
}

PendingFile::PendingFile(const QString &target) : m_target(QFileInfo(target).absoluteFilePath()) {}

PendingFile::~PendingFile()
{
    discard();
}

void PendingFile::discard()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}

bool PendingFile::create(QString *error)
{
    discard();
    const std::unique_ptr<QFile> file = SideFiles::create(m_target, SideFiles::Access::Private, error);
    if (!file)
        return false;
    m_temporary = file->fileName();
    return true;
}

bool PendingFile::copyFrom(const QString &source, QString *error)
{
    discard();
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *error = FileFailure::cause(input);
        return false;
    }
    return copyFrom(input, error);
}

bool PendingFile::copyFrom(QIODevice &source, QString *error)
{
    discard();
    std::unique_ptr<QFile> output = SideFiles::create(m_target, SideFiles::Access::Private, error);
    if (!output)
        return false;
    m_temporary = output->fileName();
    // Closes the output before discard() removes it, so a failed copy leaves no temporary behind.
    auto fail = [&](const QString &cause) {
        *error = cause;
        output.reset();
        discard();
        return false;
    };
    // A file source has its cause taken from Qt's record with errno; any other device from errno
    // alone.
    auto readFailure = [&source] {
        const auto *file = qobject_cast<const QFileDevice *>(&source);
        return file ? FileFailure::cause(*file) : FileFailure::causeOfErrno(errno);
    };
    while (!source.atEnd()) {
        // Reads at most 1 MiB; an empty chunk before the end means the read failed.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty())
            return fail(readFailure());
        if (output->write(chunk) != chunk.size())
            return fail(FileFailure::causeOfWrite(*output));
    }
    if (!output->flush())
        return fail(FileFailure::causeOfWrite(*output));
    if (!syncToDisk(*output))
        return fail(FileFailure::causeOfErrno(errno));
    return true;
}

bool PendingFile::commit(QString *error)
{
    if (m_temporary.isEmpty()) {
        *error = u"فايل موقت آماده نيست."_s;
        return false;
    }
    if (!ReplaceFile(m_temporary, m_target, error))
        return false;
    // Once renamed there is nothing left to discard, so the destructor will not try to remove it.
    m_temporary.clear();
    return true;
}
