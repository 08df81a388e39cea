/*
 * Gives a test case its own program folder, holding a database copied from the shipped template.
 * It points KORVEL_PROGRAM_FOLDER and KORVEL_INSTALLATION_FOLDER at it and puts their earlier
 * values back on destruction. useOwnInstallation can swap the installation for a writable copy of
 * the shipped data files.
 */
#include "TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

void restoreVariable(const char *name, const QByteArray &previous)
{
    // qgetenv gives a null array for an unset variable, so such a variable is removed again. An
    // empty but set value is restored as empty.
    if (previous.isNull())
        qunsetenv(name);
    else
        qputenv(name, previous);
}

} // namespace

QString TestProgramFolder::shippedFolder()
{
    return qEnvironmentVariable("KORVEL_SHIPPED_PROGRAM_FOLDER");
}

QString TestProgramFolder::shippedFile(const QString &name)
{
    return QDir(shippedFolder()).filePath(name);
}

TestProgramFolder::TestProgramFolder()
    : m_previousFolder(qgetenv("KORVEL_PROGRAM_FOLDER")),
      m_previousInstallation(qgetenv("KORVEL_INSTALLATION_FOLDER"))
{
    // Without a usable shipped folder the object stays invalid and both variables are left as they
    // were.
    if (shippedFolder().isEmpty() || !QDir(shippedFolder()).exists())
        return;
    // The database is made from the shipped template, as a first start makes it; a KVDB.mdb
    // that a run of the program left in the build's folder is not the shipped state.
    m_valid = m_dir.isValid() && QFile::copy(shippedFile(templateName()), databasePath()) &&
              QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_dir.path()));
    qputenv("KORVEL_INSTALLATION_FOLDER", QFile::encodeName(shippedFolder()));
}

TestProgramFolder::~TestProgramFolder()
{
    restoreVariable("KORVEL_PROGRAM_FOLDER", m_previousFolder);
    restoreVariable("KORVEL_INSTALLATION_FOLDER", m_previousInstallation);
}

bool TestProgramFolder::useOwnInstallation()
{
    // A second call replaces, and so deletes, the previous copy.
    m_installation = std::make_unique<QTemporaryDir>();
    if (!m_installation->isValid())
        return false;
    const QDir source(shippedFolder());
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.nextFileInfo());
        // Programs and shared libraries are skipped, whether named x.so or versioned like x.so.1,
        // so the copy holds data only.
        if (info.isExecutable() || info.suffix() == QLatin1String("so") ||
            info.fileName().contains(QLatin1String(".so.")))
            continue;
        const QString copy = m_installation->filePath(source.relativeFilePath(info.filePath()));
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(info.filePath(), copy))
            return false;
    }
    // The variable moves only after every file was copied; on a failed copy it still names the
    // shipped folder.
    qputenv("KORVEL_INSTALLATION_FOLDER", QFile::encodeName(m_installation->path()));
    return true;
}

QString TestProgramFolder::installedFile(const QString &name) const
{
    return m_installation ? m_installation->filePath(name) : shippedFile(name);
}

QString TestProgramFolder::templateName()
{
    return QStringLiteral("KVDB.template.mdb");
}

QString TestProgramFolder::file(const QString &name) const
{
    return m_dir.filePath(name);
}
