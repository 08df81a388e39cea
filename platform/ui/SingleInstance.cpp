/*
 * Takes a lock file in the runtime folder, or in the temporary folder when there is none, without
 * waiting. A second acquire by the holder succeeds at once.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(u"korvel.lock"_s);
}

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // With a stale time of zero, the lock's age never makes it count as stale.
    m_lock->setStaleLockTime(0);
    // A timeout of zero tries once and returns immediately.
    return m_lock->tryLock(0);
}
