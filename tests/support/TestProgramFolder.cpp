#include "TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString TestProgramFolder::shippedFolder()
{
    return qEnvironmentVariable("KORVEL_SHIPPED_PROGRAM_FOLDER");
}

TestProgramFolder::TestProgramFolder() : m_previous(qgetenv("KORVEL_PROGRAM_FOLDER"))
{
    const QDir source(shippedFolder());
    if (shippedFolder().isEmpty() || !source.exists())
        return;
    m_valid = m_dir.isValid();
    // Data files only: programs and libraries stay where the build put them. The database is
    // made from the shipped template, as a first start makes it; a KVDB.mdb that a run of the
    // program left in the build's folder is not the shipped state and is passed over.
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.nextFileInfo());
        if (info.isExecutable() || info.suffix() == QLatin1String("so") ||
            info.fileName().contains(QLatin1String(".so.")))
            continue;
        QString relative = source.relativeFilePath(info.filePath());
        if (relative == QLatin1String("KVDB.mdb"))
            continue;
        if (relative == templateName())
            relative = QStringLiteral("KVDB.mdb");
        QDir().mkpath(QFileInfo(m_dir.filePath(relative)).path());
        m_valid = QFile::copy(info.filePath(), m_dir.filePath(relative)) && m_valid;
    }
    qputenv("KORVEL_PROGRAM_FOLDER", QFile::encodeName(m_dir.path()));
}

TestProgramFolder::~TestProgramFolder()
{
    if (m_previous.isNull())
        qunsetenv("KORVEL_PROGRAM_FOLDER");
    else
        qputenv("KORVEL_PROGRAM_FOLDER", m_previous);
}

QString TestProgramFolder::templateName()
{
    return QStringLiteral("KVDB.template.mdb");
}

QString TestProgramFolder::file(const QString &name) const
{
    return m_dir.filePath(name);
}
