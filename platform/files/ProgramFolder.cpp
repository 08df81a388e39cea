#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString DatabaseName = u"KVDB.mdb"_s;

// Copies `source` to `target` unless `target` exists. The copy is written beside the target
// and renamed into place, so an interrupted copy never leaves a half file under its name.
bool copyIfMissing(const QString &source, const QString &target, QString *problem)
{
    if (QFileInfo::exists(target))
        return true;
    auto fail = [&](const QString &why) {
        if (problem)
            *problem = u"فايل «%1» در پوشه برنامه «%2» ساخته نشد: %3"_s.arg(
                QFileInfo(target).fileName(), QDir::toNativeSeparators(QFileInfo(target).path()), why);
        return false;
    };
    if (!QFileInfo::exists(source))
        return fail(u"فايل «%1» همراه برنامه نيست."_s.arg(QDir::toNativeSeparators(source)));
    if (!QDir().mkpath(QFileInfo(target).path()))
        return fail(u"پوشه آن ساخته نشد."_s);
    const QString partial = target + u".partial"_s;
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        QFile::remove(partial);
        return fail(u"نوشتن در پوشه ممکن نشد."_s);
    }
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // rename() never replaces an existing file: a database made meanwhile is kept.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        if (!QFileInfo::exists(target))
            return fail(u"نوشتن در پوشه ممکن نشد."_s);
    }
    return true;
}

} // namespace

QString ProgramFolder()
{
    const QString overridden = qEnvironmentVariable("KORVEL_PROGRAM_FOLDER");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return InstallationFolder();
}

QString ProgramFile(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString DatabaseFilePath()
{
    return ProgramFile(DatabaseName);
}

QString InstallationFolder()
{
    const QString overridden = qEnvironmentVariable("KORVEL_INSTALLATION_FOLDER");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString InstalledFile(const QString &name)
{
    return QDir(InstallationFolder()).filePath(name);
}

QString DatabaseTemplateName()
{
    return u"KVDB.template.mdb"_s;
}

bool SeedProgramFolder(QString *problem)
{
    return SeedProgramFolder(InstallationFolder(), ProgramFolder(), problem);
}

bool SeedProgramFolder(const QString &shipped, const QString &target, QString *problem)
{
    const QDir from(shipped);
    const QDir to(target);
    const bool sameFolder =
        QFileInfo(from.path()).canonicalFilePath() == QFileInfo(to.path()).canonicalFilePath();
    // A database that runs of the installation's own folder have kept is the user's data: a new
    // program folder starts from it rather than from the empty template.
    const QString earlierData = from.filePath(DatabaseName);
    const QString seed =
        !sameFolder && QFileInfo(earlierData).isFile() ? earlierData : from.filePath(DatabaseTemplateName());
    return copyIfMissing(seed, to.filePath(DatabaseName), problem);
}
