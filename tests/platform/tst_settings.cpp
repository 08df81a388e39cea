/*
 * Checks the settings store behind ReadSetting and WriteSetting, which address each value by
 * application, section and key. It also checks the program settings in AppSettings, which fall
 * back to built-in defaults when their value is empty. WriteSetting returns false when the store
 * cannot be written, and ReadSetting gives an empty string for anything never written or not
 * readable.
 */
#include "TestEnvironment.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void missingSettingReadsEmpty()
    {
        // Neither an unwritten key in a known application nor an unknown application is an error;
        // both read as an empty string.
        QCOMPARE(ReadSetting(u"kvsf"_s, u"SettingForm"_s, u"never-written"_s), QString());
        QCOMPARE(ReadSetting(u"no-such-app"_s, u"no-section"_s, u"key"_s), QString());
    }

    void valuesAreAddressedByApplicationSectionAndKey()
    {
        QVERIFY(WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"quick"_s, u"0"_s));
        QVERIFY(WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, u"1"_s));
        QVERIFY(WriteSetting(u"kvsf"_s, u"Other"_s, u"quick"_s, u"other section"_s));
        QCOMPARE(ReadSetting(u"kvsf"_s, u"SettingForm"_s, u"quick"_s), u"0"_s);
        QCOMPARE(ReadSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s), u"1"_s);
        QCOMPARE(ReadSetting(u"kvsf"_s, u"Other"_s, u"quick"_s), u"other section"_s);
        // The same section and key under another application is a separate value, and CheckNet
        // never wrote "quick".
        QCOMPARE(ReadSetting(u"CheckNet"_s, u"SettingForm"_s, u"quick"_s), QString());
    }

    void writeReplacesAndKeepsTextExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("Persian path") << u"/home/کاربر/Korvel-List.xlsx"_s;
        QTest::newRow("Windows path") << u"C:\\Korvel-List.xlsx"_s;
        QTest::newRow("blanks kept") << u"  padded  "_s;
        QTest::newRow("ini specials") << u"a=b; c,d \"quoted\" [x]"_s;
    }

    void writeReplacesAndKeepsTextExactly()
    {
        QFETCH(QString, value);
        // Writing "first" and then the row's value checks that a write replaces the old value. The
        // rows carry non-Latin text, backslashes, edge blanks, and the =, ;, comma, quote and
        // bracket characters that an ini-style file treats specially, and each must read back
        // unchanged.
        QVERIFY(WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"addexcel"_s, u"first"_s));
        QVERIFY(WriteSetting(u"kvsf"_s, u"SettingForm"_s, u"addexcel"_s, value));
        QCOMPARE(ReadSetting(u"kvsf"_s, u"SettingForm"_s, u"addexcel"_s), value);
    }

    void aStoreThatCannotBeWrittenIsReported()
    {
        // A folder where the store's file belongs: nothing can be written there.
        const QString location = SettingsLocation(u"blocked"_s);
        // A folder created where the store's file belongs makes the write fail and the read come
        // back empty. Once the folder is removed, the same write succeeds.
        QVERIFY(QDir().mkpath(location));
        QVERIFY(!WriteSetting(u"blocked"_s, u"SettingForm"_s, u"quick"_s, u"0"_s));
        QCOMPARE(ReadSetting(u"blocked"_s, u"SettingForm"_s, u"quick"_s), QString());
        QVERIFY(QDir(location).removeRecursively());
        QVERIFY(WriteSetting(u"blocked"_s, u"SettingForm"_s, u"quick"_s, u"0"_s));
    }

    void programSettingsFallBackToTheirDefaults()
    {
        // The built-in host defaults both end in ".example".
        QCOMPARE(AppSettings::databasePassword(), u"@71#%9=8&^26!40"_s);
        QVERIFY(AppSettings::makerHost().endsWith(u".example"_s));
        QVERIFY(AppSettings::updateHost().endsWith(u".example"_s));
        // makerUrl joins scheme, host and path. Writing an empty host afterwards restores the
        // default host.
        QVERIFY(AppSettings::setValue(AppSettings::MakerHost, u"127.0.0.1:8080"_s));
        QCOMPARE(AppSettings::makerUrl(u"https"_s, u"/donate.html"_s),
                 u"https://127.0.0.1:8080/donate.html"_s);
        QVERIFY(AppSettings::setValue(AppSettings::MakerHost, QString()));
        QVERIFY(AppSettings::makerUrl(u"http"_s).startsWith(u"http://www.korvel.example"_s));
    }
};

KORVEL_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
