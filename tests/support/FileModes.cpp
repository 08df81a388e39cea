/*
 * Reads and sets POSIX permission bits through stat, chmod and umask, so tests can check the modes
 * of files written under a chosen umask.
 */
#include "FileModes.h"

#include <QFile>
#include <sys/stat.h>

int FileMode(const QString &path)
{
    struct stat status = {};
    // The 07777 mask drops the file-type bits, so a regular file's 0100644 becomes 0644.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

bool WriteFileWithMode(const QString &path, const QByteArray &content, int mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// umask returns the mask it replaces, which the destructor puts back.
ScopedUmask::ScopedUmask(int mask) : m_previous(::umask(mode_t(mask))) {}

ScopedUmask::~ScopedUmask()
{
    ::umask(m_previous);
}
