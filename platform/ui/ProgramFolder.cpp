/*
 * Resolves the program folder from the KORVEL_PROGRAM_FOLDER variable, made absolute, or else from
 * the running program's folder, and builds file paths inside it.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

QString ProgramFolder()
{
    // An empty variable counts as unset.
    const QString overridden = qEnvironmentVariable("KORVEL_PROGRAM_FOLDER");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString DatabaseFilePath()
{
    return ProgramFile(u"KVDB.mdb"_s);
}
