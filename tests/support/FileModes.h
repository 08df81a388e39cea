#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The mode bits of a file as `ls -l` tells them (0644); -1 when there is no file.
int FileMode(const QString &path);
// Writes `content` into a new file at `path` and gives it `mode`.
bool WriteFileWithMode(const QString &path, const QByteArray &content, int mode);

// The process's umask while it lives.
class ScopedUmask
{
public:
    explicit ScopedUmask(int mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_previous;
};
