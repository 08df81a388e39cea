#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A program folder of its own for one test case, as a first start leaves the user's data
// folder: the database made from the shipped template, nothing else. The program under test
// finds it through KORVEL_PROGRAM_FOLDER, and reads what ships from the folder the build
// assembled (KORVEL_INSTALLATION_FOLDER).
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QString databasePath() const { return file(QStringLiteral("KVDB.mdb")); }

    // Gives the case an installation of its own, a copy of the shipped files (no programs),
    // that it may change; installedFile() then names its files.
    bool useOwnInstallation();
    // A file of the installation the program under test reads.
    QString installedFile(const QString &name) const;

    // The folder the build assembled.
    static QString shippedFolder();
    // A file of it.
    static QString shippedFile(const QString &name);
    // The shipped database template in it, from which the folder's KVDB.mdb is made.
    static QString templateName();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QTemporaryDir> m_installation;
    QByteArray m_previousFolder;
    QByteArray m_previousInstallation;
    bool m_valid = false;
};
