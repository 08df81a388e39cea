/*
 * Checks AppendPasswordLine. Each call adds the text wrapped in double quotes, followed by CRLF,
 * in UTF-8. Failures return false and fill in the optional error text.
 */
#include "TestEnvironment.h"
#include "signin/PasswordFile.h"

using namespace Qt::StringLiterals;

class tst_PasswordFile : public QObject
{
    Q_OBJECT
private slots:
    void appendsOneQuotedLinePerSave();
    void failuresAreReported_data();
    void failuresAreReported();
};

void tst_PasswordFile::appendsOneQuotedLinePerSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"passwords.txt"_s);
    QString error;
    QVERIFY2(AppendPasswordLine(path, u"Ab1\"رمز"_s, &error), qPrintable(error));
    QVERIFY2(AppendPasswordLine(path, u"Ab1\"رمز"_s, &error), qPrintable(error));
    QVERIFY(AppendPasswordLine(path, u"second"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), (u"\"Ab1\"رمز\"\r\n\"Ab1\"رمز\"\r\n\"second\"\r\n"_s).toUtf8());
}

void tst_PasswordFile::failuresAreReported_data()
{
    QTest::addColumn<QString>("path");
    // A folder, a file in a folder that does not exist, and the Linux device whose writes always
    // report a full disk each fail in their own way.
    QTest::newRow("a folder") << QDir::tempPath();
    QTest::newRow("missing folder") << QDir::tempPath() + u"/no-such-folder-42/p.txt"_s;
    QTest::newRow("device that is full") << u"/dev/full"_s;
}

void tst_PasswordFile::failuresAreReported()
{
    QFETCH(QString, path);
    QString error;
    QVERIFY(!AppendPasswordLine(path, u"secret"_s, &error));
    QVERIFY(!error.isEmpty());
}

KORVEL_TEST_MAIN(tst_PasswordFile)
#include "tst_PasswordFile.moc"
