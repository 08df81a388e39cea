#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the shipped program folder (database, documents, pictures) for one
// test case; the program under test finds it through KORVEL_PROGRAM_FOLDER.
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    QString databasePath() const { return file(QStringLiteral("KVDB.mdb")); }

    // The folder the build assembled.
    static QString shippedFolder();
    // The shipped database template in it, from which the folder's KVDB.mdb is made.
    static QString templateName();

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_valid = false;
};
