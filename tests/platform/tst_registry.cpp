/*
 * Checks how registry paths and values are read. RegRootFromName maps the exact upper-case root
 * names to handles and everything else to 0. RegSplitPath splits a path into a root and a subkey,
 * and shows an "Incorrect Format" box for a malformed path. RegReadString reads a value through
 * the source installed with setRegistrySource or, with none installed, answers from the LC_ALL
 * locale. ModalAnswerer answers in advance the boxes each case expects and records the ones shown,
 * so every case also checks how many boxes appeared.
 */
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "registry/Registry.h"

using namespace Qt::StringLiterals;

namespace {
// With no source installed, the CodePage key answers OEMCP and ACP and the Language key answers
// Default; any other value name or key reads "Error".
const QString CodePage = u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage"_s;
const QString Language = u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\Language"_s;
} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after every test function, so an installed fake source or a changed locale
    // never carries into the next case.
    void cleanup()
    {
        setRegistrySource({});
        qunsetenv("LC_ALL");
    }

    void rootNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("handle");
        // These are the Windows predefined root key handles. Matching is exact and case-sensitive,
        // so lower case, the HKLM abbreviation and an empty name all give 0.
        QTest::newRow("classes") << u"HKEY_CLASSES_ROOT"_s << 0x80000000u;
        QTest::newRow("current user") << u"HKEY_CURRENT_USER"_s << 0x80000001u;
        QTest::newRow("local machine") << u"HKEY_LOCAL_MACHINE"_s << 0x80000002u;
        QTest::newRow("users") << u"HKEY_USERS"_s << 0x80000003u;
        QTest::newRow("performance") << u"HKEY_PERFORMANCE_DATA"_s << 0x80000004u;
        QTest::newRow("config") << u"HKEY_CURRENT_CONFIG"_s << 0x80000005u;
        QTest::newRow("dyn") << u"HKEY_DYN_DATA"_s << 0x80000006u;
        QTest::newRow("lower case") << u"hkey_local_machine"_s << 0u;
        QTest::newRow("abbreviation") << u"HKLM"_s << 0u;
        QTest::newRow("empty") << QString() << 0u;
    }

    void rootNames()
    {
        QFETCH(QString, name);
        QFETCH(quint32, handle);
        QCOMPARE(RegRootFromName(name), handle);
    }

    void splitPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<quint32>("root");
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<bool>("complains");
        // Rows marked complains expect one "Incorrect Format" box and root 0. An unknown root also
        // gives 0, but without a box.
        QTest::newRow("full") << CodePage << 0x80000002u
                              << u"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage"_s << false;
        QTest::newRow("root only") << u"HKEY_USERS"_s << 0x80000003u << QString() << false;
        QTest::newRow("unknown root") << u"HKEY_NOWHERE\\Software"_s << 0u << u"Software"_s << false;
        QTest::newRow("lower case") << u"hkey_local_machine\\SYSTEM"_s << 0u << QString() << true;
        QTest::newRow("trailing backslash") << u"HKEY_LOCAL_MACHINE\\SYSTEM\\"_s << 0u << QString() << true;
    }

    void splitPath()
    {
        QFETCH(QString, path);
        QFETCH(quint32, root);
        QFETCH(QString, subKey);
        QFETCH(bool, complains);
        // A box that will appear is answered before the call so the modal loop does not block. The
        // count of boxes seen must then match exactly.
        ModalAnswerer answers;
        if (complains)
            answers.answer(QMessageBox::Ok);
        const RegistryPath split = RegSplitPath(path);
        QCOMPARE(split.root, root);
        // The subkey is compared only when a root is expected, so the subKey column of zero-root
        // rows is never checked.
        if (root)
            QCOMPARE(split.subKey, subKey);
        QCOMPARE(answers.seen().size(), complains ? 1 : 0);
        if (complains)
            QCOMPARE(answers.seen().first().text, u"Incorrect Format:\n\n"_s + path);
    }

    void valueRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("stored"); // "<missing>" for a value that cannot be read
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("messages");
        const QByteArray missing("<missing>");
        // Examples: " 720" loses its leading blank while "720 " keeps its trailing one. 254
        // characters come back whole, but 255 characters give "Error", as does a value the source
        // cannot return. An unknown root reads empty with no box, and a lower-case root reads
        // empty after one box.
        QTest::newRow("plain") << CodePage << QByteArray("1256") << u"1256"_s << 0;
        QTest::newRow("leading blank goes") << CodePage << QByteArray(" 720") << u"720"_s << 0;
        QTest::newRow("trailing blank stays") << CodePage << QByteArray("720 ") << u"720 "_s << 0;
        QTest::newRow("empty value") << CodePage << QByteArray("") << QString() << 0;
        QTest::newRow("254 characters whole") << CodePage << QByteArray(254, 'a') << QString(254, u'a') << 0;
        QTest::newRow("255 characters too long") << CodePage << QByteArray(255, 'a') << u"Error"_s << 0;
        QTest::newRow("missing value") << CodePage << missing << u"Error"_s << 0;
        QTest::newRow("unknown root") << u"HKEY_NOWHERE\\SYSTEM"_s << QByteArray("1256") << QString() << 0;
        QTest::newRow("lower-case root")
            << u"hkey_local_machine\\SYSTEM"_s << QByteArray("1256") << QString() << 1;
    }

    void valueRules()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        QFETCH(int, messages);
        bool asked = false;
        // The fake source records that it was consulted and returns the row's bytes, or no value
        // for the "<missing>" row.
        setRegistrySource([&](RegistryRoot, const QString &, const QString &) -> std::optional<QByteArray> {
            asked = true;
            if (stored == "<missing>")
                return std::nullopt;
            return stored;
        });
        ModalAnswerer answers;
        for (int i = 0; i < messages; ++i)
            answers.answer(QMessageBox::Ok);
        const QString value = RegReadString(path, u"ACP"_s);
        QCOMPARE(value, expected);
        // A malformed path or an unknown root never reaches the store.
        QCOMPARE(asked, path == CodePage);
        QCOMPARE(answers.seen().size(), messages);
    }

    void languageValuesFollowTheSystemLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("oem");
        QTest::addColumn<QString>("ansi");
        QTest::addColumn<QString>("language");
        // Each locale gives its own OEMCP, ACP and Default values; a locale that is not known
        // gives "Error" for all three.
        QTest::newRow("Persian") << QByteArray("fa_IR.UTF-8") << u"720"_s << u"1256"_s << u"0429"_s;
        QTest::newRow("English") << QByteArray("en_US.UTF-8") << u"437"_s << u"1252"_s << u"0409"_s;
        QTest::newRow("unknown locale")
            << QByteArray("xx_YY.UTF-8") << u"Error"_s << u"Error"_s << u"Error"_s;
    }

    void languageValuesFollowTheSystemLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, oem);
        QFETCH(QString, ansi);
        QFETCH(QString, language);
        // The locale is set before the reads and cleared again by cleanup(). Since rows differ
        // within one process, the default source must take the locale at the time of each read.
        qputenv("LC_ALL", locale);
        QCOMPARE(RegReadString(CodePage, u"OEMCP"_s), oem);
        QCOMPARE(RegReadString(CodePage, u"ACP"_s), ansi);
        QCOMPARE(RegReadString(Language, u"Default"_s), language);
        QCOMPARE(RegReadString(CodePage, u"Other"_s), u"Error"_s);
        QCOMPARE(RegReadString(u"HKEY_CURRENT_USER\\Software"_s, u"ACP"_s), u"Error"_s);
    }
};

KORVEL_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
