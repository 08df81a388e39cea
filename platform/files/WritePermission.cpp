/*
 * Decides write permission from the permission bits of the single class the user falls in: owner,
 * else group, else others. A file owned by the user with mode 0464 gives false, although its group
 * may write.
 */
#include "WritePermission.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

#ifdef Q_OS_UNIX
#include <sys/types.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

#ifdef Q_OS_UNIX
// Checks the effective group first, then the supplementary groups.
bool inGroup(uint group)
{
    if (group == uint(getegid()))
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(size_t(count), 0);
    // The second call may return fewer groups than counted, so only the returned number is
    // scanned.
    const int found = getgroups(count, groups.data());
    for (int i = 0; i < found; ++i) {
        if (uint(groups[size_t(i)]) == group)
            return true;
    }
    return false;
}
#endif

} // namespace

bool UserMayWrite(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
#ifdef Q_OS_UNIX
    const QFile::Permissions permissions = info.permissions();
    // The owner's bits decide alone, even where the group or others may write.
    if (info.ownerId() == uint(geteuid()))
        return permissions.testFlag(QFile::WriteOwner);
    if (inGroup(info.groupId()))
        return permissions.testFlag(QFile::WriteGroup);
    return permissions.testFlag(QFile::WriteOther);
#else
    return info.isWritable();
#endif
}

QString ReadOnlyFileCause(const QString &path)
{
    if (UserMayWrite(path))
        return {};
    return u"فايل «%1» فقط خواندني است و نمي توان آن را بازنويسي کرد."_s.arg(QFileInfo(path).fileName());
}
