#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

// A disk of `bytes` mounted on the folder `folder` while it lives, which anyone may write (only
// the administrator can make one: tests skip what needs it otherwise). Writes beyond its size
// fail as on a full disk.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int bytes) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=1777";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
