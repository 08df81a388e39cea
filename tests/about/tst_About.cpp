// korvel-test: timeout 120
#include "LocalHttpServer.h"
#include "ModalAnswerer.h"
#include "TestCertificateAuthority.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "UrlRecorder.h"
#include "about/About.h"
#include "about/Designer.h"
#include "core/BoundedFetch.h"
#include "core/SharedFlags.h"
#include "settings/AppSettings.h"
#include "update/Update.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the main window: a top-level window "Main_Page" with its online flag.
struct MainWindowFlag
{
    // Declared before flag, so the label's parent exists when flag's initializer runs; the window
    // deletes the label along with itself.
    QWidget window;
    QLabel *flag = new QLabel(&window);
    // The Update window finds this top-level window by its name and reads the label's text as the
    // online flag; False leads to the offline message.
    explicit MainWindowFlag(const QString &text)
    {
        window.setObjectName(u"Main_Page"_s);
        flag->setObjectName(u"Label1"_s);
        flag->setText(text);
    }
};

// Finds a widget of any type by object name and gives null when the name is missing, which the
// checks in aboutShowsTheProgramAndItsTeam turn into a named failure.
QWidget *child(QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

QString labelText(QWidget &window, const QString &name)
{
    // Expects the label to exist; it is used only for names the window has.
    return window.findChild<QLabel *>(name)->text();
}

QColor textColor(QWidget &window, const QString &name)
{
    // WindowText is the role a label paints its text in, so this is the colour the user sees.
    return window.findChild<QLabel *>(name)->palette().color(QPalette::WindowText);
}

QString decodedQueryItem(const QUrl &url, const QString &key)
{
    // Fully decoded, so percent-encoded Persian in a subject or body compares as plain text.
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class tst_About : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every LocalHttpServer below takes its identity from this authority; trusting it in this
        // process lets the program's https fetches to the local server succeed.
        QVERIFY2(m_authority.isValid(), qPrintable(m_authority.error()));
        m_authority.trustInThisProcess();
    }

    void init()
    {
        // Tests set UpdateFlag and the hosts; they are cleared here so no test sees the last one's
        // values, and the empty hosts fall back to the defaults checked in
        // defaultsUseTheReservedExampleHosts.
        UpdateFlag = false;
        for (const auto *key : {&AppSettings::MakerHost, &AppSettings::UpdateHost, &AppSettings::MakerMail})
            AppSettings::setValue(*key, QString());
    }

    void aboutShowsTheProgramAndItsTeam()
    {
        // Built without being shown: the texts and children come from the design alone.
        About about;
        QCOMPARE(about.windowTitle(), u"درباره"_s);
        QCOMPARE(labelText(about, u"Label1"_s), u"کورول (ساواندو)"_s);
        QCOMPARE(labelText(about, u"Label2"_s), u"نسخه 3.0"_s);
        QCOMPARE(labelText(about, u"Label3"_s), u"انتشار: ارديبهشت 1398"_s);
        QCOMPARE(labelText(about, u"Label7"_s), u"تسمارو"_s);
        QCOMPARE(labelText(about, u"Label8"_s), u"بررسي نسخه جديد"_s);
        // QVERIFY2 names the missing child in the failure message.
        for (const QString &name : {u"Btn_Contact"_s, u"Btn_Website"_s, u"Btn_Intro"_s, u"Btn_Designer"_s,
                                    u"Btn_Donate"_s, u"Image1"_s, u"Frame1"_s, u"Label10"_s})
            QVERIFY2(child(about, name), qPrintable(name));
    }

    void theButtonsHandTheMakersAddressesToTheDesktop_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("address"); // host, or the mail's recipient
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        // A mailto address keeps its recipient in the path; the recommendation has no recipient,
        // only a subject and a body, and the body carries the page address on the maker's host.
        QTest::newRow("contact") << u"Btn_Contact"_s << u"mailto"_s << u"team@maker.example"_s << QString()
                                 << u"نرم افزار کورول"_s << QString();
        QTest::newRow("recommend")
            << u"Btn_Intro"_s << u"mailto"_s << QString() << QString() << u"معرفي نرم افزار کورول (ساواندو)"_s
            << u"دانلود نرم افزار کورول (ساواندو) https://maker.example/9-kor-vel.html"_s;
        // Web buttons are checked by host and path only; the home page has an empty path.
        QTest::newRow("home page") << u"Btn_Website"_s << u"https"_s << u"maker.example"_s << QString()
                                   << QString() << QString();
        QTest::newRow("donation") << u"Btn_Donate"_s << u"https"_s << u"maker.example"_s << u"/donate.html"_s
                                  << QString() << QString();
    }

    void theButtonsHandTheMakersAddressesToTheDesktop()
    {
        QFETCH(QString, button);
        QFETCH(QString, scheme);
        QFETCH(QString, address);
        QFETCH(QString, path);
        AppSettings::setValue(AppSettings::MakerHost, u"maker.example"_s);
        AppSettings::setValue(AppSettings::MakerMail, u"team@maker.example"_s);
        // The recorder takes each address the program hands to the desktop, so nothing opens; one
        // click must give exactly one address.
        UrlRecorder recorder;
        About about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about, PatienceMs));
        QTest::mouseClick(child(about, button), Qt::LeftButton);
        QCOMPARE(recorder.urls().size(), 1);
        const QUrl url = recorder.urls().constFirst();
        QCOMPARE(url.scheme(), scheme);
        // The subject and body columns are read only in the mailto branch; QTEST takes them from
        // the current row.
        if (scheme == u"mailto"_s) {
            QCOMPARE(url.path(), address);
            QTEST(decodedQueryItem(url, u"subject"_s), "subject");
            QTEST(decodedQueryItem(url, u"body"_s), "body");
        } else {
            QCOMPARE(url.host(), address);
            QCOMPARE(url.path(), path);
        }
    }

    void defaultsUseTheReservedExampleHosts()
    {
        // No settings are set, so init's empty values leave the program on its defaults; .example
        // is a reserved name that leads nowhere real.
        UrlRecorder recorder;
        About about;
        about.show();
        QTest::mouseClick(child(about, u"Btn_Contact"_s), Qt::LeftButton);
        QTest::mouseClick(child(about, u"Btn_Website"_s), Qt::LeftButton);
        QCOMPARE(recorder.urls().size(), 2);
        // The contact address is a mailto, so its recipient is in the path; the website's host is
        // checked directly.
        QVERIFY(recorder.urls().at(0).path().endsWith(u".example"_s));
        QVERIFY(recorder.urls().at(1).host().endsWith(u".example"_s));
    }

    void aboutOpensItsWindowsModallyAndEscapeClosesThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("team") << u"Btn_Designer"_s << u"Designer"_s << u"درباره طراح"_s;
        QTest::newRow("update") << u"Label8"_s << u"Update"_s << u"به روز رساني"_s;
    }

    void aboutOpensItsWindowsModallyAndEscapeClosesThem()
    {
        QFETCH(QString, control);
        About about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about, PatienceMs));
        ModalAnswerer answerer;
        QWidget *owner = nullptr;
        // Runs when the modal window opens, inside the click: it records the owner and closes the
        // window with Escape, so mouseClick can return.
        answerer.handle([&](QWidget *opened) {
            owner = opened->parentWidget();
            QTest::keyClick(opened, Qt::Key_Escape);
        });
        QTest::mouseClick(child(about, control), Qt::LeftButton);
        // Exactly one modal window, with the row's object name and title, and owned by About.
        QCOMPARE(answerer.seen().size(), 1);
        QTEST(answerer.seen().constFirst().objectName, "window");
        QTEST(answerer.seen().constFirst().title, "title");
        QCOMPARE(owner, &about);
        // The opened window closed; a second Escape closes About.
        QVERIFY(about.isVisible());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    void theTeamPanelClimbsWithinItsBounds_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("next");
        // Each step climbs 3 twips: 3960 goes to 3957 and -9797 to -9800, while a top at or below
        // -9800 restarts at 3900.
        QTest::newRow("design position") << 3960 << 3957;
        QTest::newRow("just above the last") << -9797 << -9800;
        QTest::newRow("exactly the last jumps back") << -9800 << 3900;
        QTest::newRow("below the last jumps back") << -9802 << 3900;
    }

    void theTeamPanelClimbsWithinItsBounds()
    {
        QFETCH(int, top);
        // NextPanelTop takes and returns a number, so the bounds are checked without a window or
        // timer.
        QTEST(Designer::NextPanelTop(top), "next");
    }

    void theTeamPanelScrollsUpAndComesBackFromBelow()
    {
        Designer designer;
        // The design state, before the event loop lets the timer run.
        QWidget *panel = child(designer, u"Frame1"_s);
        // The panel scrolls inside Frame2, and sizes are the design's twips at 15 per pixel:
        // 4095/15 = 273 and 9855/15 = 657.
        QCOMPARE(panel->parentWidget()->objectName(), u"Frame2"_s);
        QCOMPARE(panel->parentWidget()->height(), 4095 / 15);
        QCOMPARE(panel->height(), 9855 / 15);
        QCOMPARE(designer.panelTop(), 3960);
        // 3960 twips are 264 pixels.
        QCOMPARE(panel->y(), 3960 / 15);
        designer.show();
        // Waits until y is at most 261, which needs the top at 3922 or lower, some thirteen ticks
        // of the real timer.
        QTRY_VERIFY(panel->y() < 3960 / 15 - 2); // the timer runs from the opening

        // Set just above the lower bound and ticked by hand, so the jump is walked through without
        // waiting on the timer.
        designer.setPanelTop(-9797);
        QMetaObject::invokeMethod(&designer, &Designer::Timer1_Timer);
        QCOMPARE(designer.panelTop(), -9800);
        QCOMPARE(panel->y(), -653); // -653⅓ pixels, to the nearest
        QMetaObject::invokeMethod(&designer, &Designer::Timer1_Timer);
        // -9800 is at the bound, so the next tick jumps back to 3900, which is 260 pixels.
        QCOMPARE(designer.panelTop(), 3900);
        QCOMPARE(panel->y(), 3900 / 15);
        // 3 twips a step: a pixel every five steps.
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(&designer, &Designer::Timer1_Timer);
        // After five more ticks the top is 3885, 15 twips and one whole pixel lower.
        QVERIFY(designer.panelTop() <= 3900 - 15);
    }

    void theResumeOpensFromTheInstallation()
    {
        // The folder holds an installed resume.pdf, and the click must point at that installed
        // file.
        TestProgramFolder folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFileInfo::exists(folder.installedFile(u"resume.pdf"_s)));
        UrlRecorder recorder;
        Designer designer;
        designer.show();
        QTest::mouseClick(child(designer, u"cmd_Resume"_s), Qt::LeftButton);
        // A local file address, handed to the desktop like any other address.
        QCOMPARE(recorder.urls(), QList<QUrl>{QUrl::fromLocalFile(folder.installedFile(u"resume.pdf"_s))});
    }

    void updateOffline()
    {
        LocalHttpServer server(m_authority.serverIdentity());
        // The server would report a new version, yet it must see no request.
        server.serve(u"/products/update/Korvel3.txt"_s, "1");
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        MainWindowFlag main(u"False"_s);
        Update update;
        // Update read the flag when it was built, so this later True changes nothing.
        main.flag->setText(u"True"_s); // a change after the opening is not seen
        update.show();
        QTest::mouseClick(child(update, u"Button_Update"_s), Qt::LeftButton);
        QCOMPARE(labelText(update, u"lblMessage"_s), u"شما به اينترنت متصل نيستيد"_s);
        // Offline is told in dark red, 0xC00000.
        QCOMPARE(textColor(update, u"lblMessage"_s), QColor(0xC0, 0, 0));
        // No fetch object was ever created under the window.
        QVERIFY(update.findChildren<BoundedFetch *>().isEmpty()); // no fetch was started
        QVERIFY(server.requests().isEmpty());
    }

    void updateAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // None of these bodies is exactly 1: 0, empty, 1 with a line break, and a 404 page whose
        // text holds a 1 all end as the latest version.
        QTest::newRow("0") << QByteArray("0") << 200;
        QTest::newRow("empty") << QByteArray() << 200;
        QTest::newRow("1 and a line break") << QByteArray("1\r\n") << 200;
        QTest::newRow("error page") << QByteArray("<html>1</html>") << 404;
    }

    void updateAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        LocalHttpServer server(m_authority.serverIdentity());
        server.serve(u"/products/update/Korvel3.txt"_s, body, status);
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        MainWindowFlag main(u"True"_s);
        Update update;
        update.show();
        QVERIFY(QTest::qWaitForWindowExposed(&update, PatienceMs));
        // The placeholder stays until the button is pressed.
        QCOMPARE(labelText(update, u"lblMessage"_s), u"..."_s);
        QTest::mouseClick(child(update, u"Button_Update"_s), Qt::LeftButton);
        // QTRY, because the fetch answers through the event loop.
        QTRY_COMPARE(labelText(update, u"lblMessage"_s), u"شما در حال استفاده از آخرين نسخه مي باشيد"_s);
        // The up-to-date text is green, 0x00C000.
        QCOMPARE(textColor(update, u"lblMessage"_s), QColor(0, 0xC0, 0));
        // Exactly one request, to the update file's path.
        QCOMPARE(server.requests(), QStringList{u"/products/update/Korvel3.txt"_s});
        // Only a new version closes the window.
        QVERIFY(update.isVisible());
    }

    void aNewVersionClosesTheWindowAndOffersTheDownload_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void aNewVersionClosesTheWindowAndOffersTheDownload()
    {
        QFETCH(bool, yes);
        LocalHttpServer server(m_authority.serverIdentity());
        server.serve(u"/products/update/Korvel3.txt"_s, "1");
        AppSettings::setValue(AppSettings::UpdateHost, server.hostAndPort());
        MainWindowFlag main(u"True"_s);
        // A shown owner for Update, so the Download window opened later can be checked to hang on
        // it rather than on the closing Update window.
        QWidget owner;
        owner.show();
        Update update(&owner);
        ModalAnswerer answerer;
        // Answers the new-version question; the handler below takes the Download window, and only
        // when Yes is chosen.
        answerer.answer(yes ? QMessageBox::Yes : QMessageBox::No);
        QString presetAddress;
        bool updateWasClosed = false;
        if (yes) {
            answerer.handle([&](QWidget *opened) {
                // Read while Download is open, so Update must already be hidden by then.
                updateWasClosed = !update.isVisible();
                presetAddress = opened->findChild<QLineEdit *>(u"txt_Url"_s)->text();
                QCOMPARE(opened->parentWidget(), &owner);
                QTest::keyClick(opened, Qt::Key_Escape);
            });
        }
        update.show();
        QTest::mouseClick(child(update, u"Button_Update"_s), Qt::LeftButton);
        // Two modal windows with Yes (the question, then Download), one with No.
        QTRY_COMPARE(answerer.seen().size(), yes ? 2 : 1);
        QTRY_VERIFY(!update.isVisible());
        QCOMPARE(
            answerer.seen().constFirst().text,
            u"کاربر گرامي؛ نسخه جديد نرم افزار کورول منتشر شده است\r\nآيا ميخواهيد نسخه جديد را دريافت کنيد؟"_s);
        QCOMPARE(answerer.seen().constFirst().icon, QMessageBox::Information);
        // UpdateFlag follows the answer.
        QCOMPARE(UpdateFlag, yes);
        if (yes) {
            QCOMPARE(answerer.seen().at(1).objectName, u"Download"_s);
            QVERIFY(updateWasClosed);
            // Download's address box is preset to the new installer on the same host and port as
            // the update file.
            QCOMPARE(presetAddress, u"https://%1/products/Korvel_v4.0.exe"_s.arg(server.hostAndPort()));
        }
        // No modal window came that the answerer had no answer for.
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void withoutAMainWindowFlagTheLastTextDecides()
    {
        // There is no MainWindowFlag here, and no Main_Page window, yet the up-to-date text is
        // there at once, compared without waiting.
        Update update;
        update.show();
        QTest::mouseClick(child(update, u"Button_Update"_s), Qt::LeftButton);
        QCOMPARE(labelText(update, u"lblMessage"_s), u"شما در حال استفاده از آخرين نسخه مي باشيد"_s);
    }

private:
    // One authority for every test function, made with the test object; initTestCase checks that
    // it was built.
    TestCertificateAuthority m_authority;
};

KORVEL_TEST_MAIN(tst_About)
#include "tst_About.moc"
