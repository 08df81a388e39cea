/*
 * Exercises the Settings dialog against the kvsf store: how stored text becomes check states and
 * the export path, what Save, Cancel and Esc write, how an unwritable store is reported, and how
 * the folder button sets the path. Every test begins from a cleared store, reads and writes it
 * through the helpers below, and checks Options against what the dialog shows.
 */
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Reads one key from the SettingForm section of the kvsf store; values are kept as text.
QString stored(const QString &key)
{
    return ReadSetting(u"kvsf"_s, u"SettingForm"_s, key);
}

void store(const QString &key, const QString &value)
{
    WriteSetting(u"kvsf"_s, u"SettingForm"_s, key, value);
}

void clearStore()
{
    // Clears the native user-scope settings of organisation Korvel, application kvsf, so no key
    // from an earlier test is left.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, u"Korvel"_s, u"kvsf"_s).clear();
}

QCheckBox *check(const Settings &dialog, const char16_t *name)
{
    // Looks up a check box by object name; a name not found gives null.
    return dialog.findChild<QCheckBox *>(QString::fromUtf16(name));
}

void click(const Settings &dialog, const char16_t *name)
{
    auto *button = dialog.findChild<QWidget *>(QString::fromUtf16(name));
    // QVERIFY returns from this helper only, so a missing button records a failure while the
    // calling test goes on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    void init() { clearStore(); }

    void emptyStoreGivesDesignStates()
    {
        Settings dialog;
        QCOMPARE(check(dialog, u"Check_Quick")->checkState(), Qt::Checked);
        QCOMPARE(check(dialog, u"Check_Update")->checkState(), Qt::Checked);
        // Check_Update is ticked but disabled when nothing is stored.
        QVERIFY(!check(dialog, u"Check_Update")->isEnabled());
        QCOMPARE(check(dialog, u"Check_Hide")->checkState(), Qt::Unchecked);
        QCOMPARE(check(dialog, u"Check_Run")->checkState(), Qt::Checked);
        QCOMPARE(dialog.pathBox()->text(), QDir::homePath() + u"/Korvel-List.xlsx"_s);
        QCOMPARE(Options::exportPath(), dialog.pathBox()->text());

        QList<int> shown;
        // Columns 0 to 15 are scanned; with an empty store only 1 to 6 are shown, matching the
        // saved values below where ID at 0 is off and Onvan through Mobile, 1 to 6, are on.
        for (int column = 0; column < 16; ++column) {
            if (Options::columnShown(column))
                shown << column;
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5, 6}));
        for (const char16_t *disabled : {u"Check1", u"Check2", u"Check3"})
            QVERIFY(!check(dialog, disabled)->isEnabled());
    }

    void storedCheckValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("0 clears") << u"0"_s << 0;
        QTest::newRow("1 ticks") << u"1"_s << 1;
        QTest::newRow("2 is grey") << u"2"_s << 2;
        // Only 0, 1 and 2 are read as states; anything else, including other numbers and empty
        // text, leaves the design state ticked.
        QTest::newRow("not a number keeps the design state") << u"abc"_s << 1;
        QTest::newRow("another number keeps the design state") << u"7"_s << 1;
        QTest::newRow("empty keeps the design state") << u""_s << 1;
    }

    void storedCheckValues()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        store(u"quick"_s, text);
        Settings dialog;
        // The state column indexes this array, so 2 shows a grey box; showQuickBox is true for 1
        // and 2 alike.
        const Qt::CheckState shown[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        QCOMPARE(check(dialog, u"Check_Quick")->checkState(), shown[state]);
        QCOMPARE(Options::showQuickBox(), state != 0);
    }

    void storedPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Empty text is replaced by the default under the home folder; any other text is shown as
        // stored, unchecked as a path.
        QTest::newRow("empty gives the default") << u""_s << QDir::homePath() + u"/Korvel-List.xlsx"_s;
        QTest::newRow("anything else unchanged") << u"not even a path"_s << u"not even a path"_s;
    }

    void storedPath()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        store(u"addexcel"_s, text);
        Settings dialog;
        QCOMPARE(dialog.pathBox()->text(), shown);
        QCOMPARE(Options::exportPath(), shown);
    }

    void saveWritesAllOptions()
    {
        // A stored grey 2 for Linkedin must be written back as 2 by Save, not turned into 0 or 1.
        store(u"Linkedin"_s, u"2"_s);
        Settings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, PatienceMs));
        QSignalSpy saved(&dialog, &Settings::saved);
        // Space toggles each box: Check_Quick goes from ticked to cleared and Check8 to ticked,
        // which the expected values show as quick=0 and Pass=1.
        QTest::keyClick(check(dialog, u"Check8"), Qt::Key_Space);
        QTest::keyClick(check(dialog, u"Check_Quick"), Qt::Key_Space);
        click(dialog, u"cmd_Save");
        QCOMPARE(saved.count(), 1);
        QVERIFY(!dialog.isVisible());

        const QStringList keys{u"quick"_s,     u"update"_s,   u"hide"_s,    u"addexcel"_s, u"runexcel"_s,
                               u"ID"_s,        u"Onvan"_s,    u"Address"_s, u"Mozoo"_s,    u"Email"_s,
                               u"Modir"_s,     u"Mobile"_s,   u"User"_s,    u"Pass"_s,     u"Telegram"_s,
                               u"Instagram"_s, u"Facebook"_s, u"Twitter"_s, u"Linkedin"_s, u"Rss"_s,
                               u"Tozihat"_s};
        // values.at(i) is read for each of the 21 keys, so the values list must keep the same
        // order and be at least as long.
        QCOMPARE(keys.size(), 21);
        const QStringList values{u"0"_s, u"1"_s, u"0"_s, QDir::homePath() + u"/Korvel-List.xlsx"_s,
                                 u"1"_s, u"0"_s, u"1"_s, u"1"_s,
                                 u"1"_s, u"1"_s, u"1"_s, u"1"_s,
                                 u"0"_s, u"1"_s, u"0"_s, u"0"_s,
                                 u"0"_s, u"0"_s, u"2"_s, u"0"_s,
                                 u"0"_s};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(keys.at(i) + u'=' + stored(keys.at(i)), keys.at(i) + u'=' + values.at(i));
        // Column 8 is Pass when ID is counted as column 0, matching the box ticked above.
        QVERIFY(Options::columnShown(8));
        QVERIFY(!Options::showQuickBox());
    }

    void aStoreThatCannotBeWrittenKeepsTheDialogOpen()
    {
        const QString location = SettingsLocation(u"kvsf"_s);
        QFile::remove(location);
        // A folder made at the store's file location makes the write fail.
        QVERIFY(QDir().mkpath(location)); // a folder where the store's file belongs
        Settings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, PatienceMs));
        QSignalSpy saved(&dialog, &Settings::saved);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        click(dialog, u"cmd_Save");
        QCOMPARE(answerer.seen().size(), 1);
        const ModalAnswerer::SeenBox &seen = answerer.seen().constFirst();
        // The warning text ends with the store location in native separators, and the box has no
        // title.
        QCOMPARE(seen.text, u"تنظيمات ذخيره نشد: "_s + QDir::toNativeSeparators(location));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QVERIFY(seen.title.isEmpty());
        QVERIFY(dialog.isVisible());
        QCOMPARE(saved.count(), 0);

        // Once the store can be written again, Save saves and closes.
        QVERIFY(QDir(location).removeRecursively());
        click(dialog, u"cmd_Save");
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(saved.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(stored(u"quick"_s), u"1"_s);
    }

    void cancelAndEscapeWriteNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelAndEscapeWriteNothing()
    {
        QFETCH(bool, escape);
        store(u"Pass"_s, u"0"_s);
        Settings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, PatienceMs));
        QSignalSpy saved(&dialog, &Settings::saved);
        // Check8 is ticked in the dialog before leaving, so any write would show as Pass=1.
        QTest::keyClick(check(dialog, u"Check8"), Qt::Key_Space);
        QVERIFY(check(dialog, u"Check8")->isChecked());
        if (escape)
            QTest::keyClick(check(dialog, u"Check8"), Qt::Key_Escape);
        else
            click(dialog, u"cmd_Cancel");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(stored(u"Pass"_s), u"0"_s);
        // quick stays empty, so nothing at all was written, not only Pass.
        QVERIFY(stored(u"quick"_s).isEmpty());
        QVERIFY(!Options::columnShown(8));
    }

    void pathBoxTakesFocusButNoTyping()
    {
        Settings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, PatienceMs));
        // QTRY_VERIFY polls, since focus can reach the path box after the window becomes active.
        QTRY_VERIFY(dialog.pathBox()->hasFocus());
        const QString before = dialog.pathBox()->text();
        QTest::keyClicks(dialog.pathBox(), u"abc"_s);
        // Typing leaves the text as it was: the box takes focus but not input.
        QCOMPARE(dialog.pathBox()->text(), before);
    }

    void folderChoice_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        const QString docs = QDir::homePath() + u"/Docs"_s;
        QTest::newRow("a folder") << docs << docs + u"/Korvel-List.xlsx"_s;
        // The root gives /Korvel-List.xlsx with one slash, not two; a cancelled choice keeps the
        // stored path.
        QTest::newRow("the root") << u"/"_s << u"/Korvel-List.xlsx"_s;
        QTest::newRow("cancelled") << QString() << u"/kept/List.xlsx"_s;
    }

    void folderChoice()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QDir().mkpath(QDir::homePath() + u"/Docs"_s);
        store(u"addexcel"_s, u"/kept/List.xlsx"_s);
        Settings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, PatienceMs));
        ModalAnswerer answerer;
        answerer.handle([folder](QWidget *widget) {
            auto *browser = qobject_cast<QFileDialog *>(widget);
            // A box that is not a file dialog, or an empty folder, is rejected instead of
            // accepted.
            if (!browser || folder.isEmpty()) {
                static_cast<QDialog *>(widget)->reject();
                return;
            }
            browser->setDirectory(folder);
            // accept is invoked by name through the meta-object system after the directory is set.
            QMetaObject::invokeMethod(browser, "accept");
        });
        click(dialog, u"cmd_File");
        QCOMPARE(answerer.seen().size(), 1);
        // The one box seen must be the file dialog, identified by its Persian title.
        QCOMPARE(answerer.seen().constFirst().title, u"آدرس محل ذخيره فايل پشتيبان را انتخاب کنيد"_s);
        QCOMPARE(dialog.pathBox()->text(), expected);
        // After the choice, focus is back on the path box.
        QCOMPARE(dialog.focusWidget(), dialog.pathBox());
    }
};

KORVEL_TEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
