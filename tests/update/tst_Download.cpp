// korvel-test: timeout 180
#include "FileContent.h"
#include "FileModes.h"
#include "LocalHttpServer.h"
#include "ModalAnswerer.h"
#include "TestEnvironment.h"
#include "core/SharedFlags.h"
#include "settings/AppSettings.h"
#include "update/Download.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using Step = LocalHttpServer::Step;

namespace {

// The downloader as a user drives it, with the save dialog answered by the test.
struct DownloadWindow
{
    // dir is declared before target, whose initializer reads dir's path; swapping them would use
    // an unmade folder.
    QTemporaryDir dir;
    QString target = dir.filePath(u"Korvel_v4.0.exe"_s);
    Download window;
    ModalAnswerer answerer;
    // Set by the file-dialog handler; it stays empty if no save dialog appeared.
    QString proposed; // the name the save dialog offered

    DownloadWindow()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, PatienceMs));
    }
    // findChild gives null when no child matches both name and type; text() would then dereference
    // it.
    template <typename T = QWidget> T *child(const QString &name) { return window.findChild<T *>(name); }
    QString text(const QString &name) { return child<QLabel>(name)->text(); }
    // Types the address, then saves under `path` (empty: the dialog is cancelled); the
    // boxes that follow get `answers`.
    void start(const QString &url, const QString &path,
               const QList<QMessageBox::StandardButton> &answers = {})
    {
        // A null url keeps what the window filled in. An empty but non-null one clears the field,
        // as the "empty" row of the bad-address test needs.
        if (!url.isNull())
            child<QLineEdit>(u"txt_Url"_s)->setText(url);
        // The handler records the offered name before deciding, so proposed is set even when the
        // dialog is cancelled. Windows that are not file dialogs are simply closed.
        answerer.handle([this, path](QWidget *opened) {
            auto *dialog = qobject_cast<QFileDialog *>(opened);
            if (!dialog) {
                opened->close();
                return;
            }
            proposed = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->text();
            if (path.isEmpty())
                return static_cast<QDialog *>(dialog)->reject();
            // Writing the whole path into the name field and accepting makes the dialog return
            // that path. This relies on Qt's widget-based dialog, whose name field has this object
            // name.
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        // Answers are queued in order for the boxes after the dialog. For example, {Yes, Ok}
        // answers a replace question and then an error box.
        for (QMessageBox::StandardButton button : answers)
            answerer.answer(button);
        // The click comes last, once handler and answers are set. The save dialog runs modally
        // inside it, which is why tests read proposed right after start without waiting.
        QTest::mouseClick(child(u"cmd_Download"_s), Qt::LeftButton);
    }
    QStringList entries() const
    {
        // Hidden entries count too, so a partial or temporary file left beside the target shows.
        // Dot entries are excluded, so an empty list means nothing was made.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

class tst_Download : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every case, so only a case that sets UpdateFlag itself sees an update check, and
    // UpdateHost never carries over from an earlier case.
    void init()
    {
        UpdateFlag = false;
        AppSettings::setValue(AppSettings::UpdateHost, QString());
    }

    void opensOnTheInstallerAfterAnUpdateCheck()
    {
        // Set before the window is built, since the address field is filled then. Without it (the
        // next case) the field is empty.
        UpdateFlag = true;
        DownloadWindow d;
        QCOMPARE(d.window.windowTitle(), u"دانلود نسخه جديد"_s);
        QCOMPARE(d.child<QLineEdit>(u"txt_Url"_s)->text(),
                 u"https://update.korvel.example/products/Korvel_v4.0.exe"_s);
        QVERIFY(!d.child(u"cmd_Abort"_s)->isVisible());
        QVERIFY(d.child<QCheckBox>(u"Check1"_s)->isChecked());

        // Cancelling the save dialog starts nothing; the window stays open.
        d.start(QString(), QString());
        // The offered name is the last part of the address, recorded even though the dialog is
        // then cancelled.
        QCOMPARE(d.proposed, u"Korvel_v4.0.exe"_s);
        QVERIFY(d.window.isVisible());
        QVERIFY(d.child(u"cmd_Download"_s)->isVisible());
        QVERIFY(d.entries().isEmpty());
        QCOMPARE(d.answerer.unexpectedCount(), 0);
    }

    void withoutAnUpdateCheckTheAddressIsEmpty()
    {
        DownloadWindow d;
        QVERIFY(d.child<QLineEdit>(u"txt_Url"_s)->text().isEmpty());
    }

    void aBadAddressIsRefusedBeforeAnyFileIsMade_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("port not a number") << u"http://127.0.0.1:abc/f.exe"_s;
        QTest::newRow("another scheme") << u"ftp://korvel.example/f.exe"_s;
        // Empty but not null, so start clears the field instead of leaving it alone.
        QTest::newRow("empty") << QString(u""_s);
    }

    void aBadAddressIsRefusedBeforeAnyFileIsMade()
    {
        QFETCH(QString, url);
        DownloadWindow d;
        d.start(url, d.target, {QMessageBox::Ok});
        // seen() counts the save dialog as entry 0, so a size of 2 means exactly one box followed
        // it.
        QTRY_COMPARE(d.answerer.seen().size(), 2);
        const auto &box = d.answerer.seen().at(1);
        QCOMPARE(box.text, u"خطا در آدرس فايل وارد شده"_s);
        QCOMPARE(box.title, u"خطا"_s);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(d.entries().isEmpty());
        QVERIFY(d.window.isVisible());
    }

    // A file marked read-only is not replaced, even after the user agreed to replace it, as
    // the export refuses it too; nothing is fetched.
    void aReadOnlyTargetIsRefusedAndKept()
    {
        LocalHttpServer server;
        server.serve(u"/f.exe"_s, "new");
        DownloadWindow d;
        // 0444 makes the file read-only for everyone. The target already exists, so the window
        // first asks whether to replace it.
        QVERIFY(WriteFileWithMode(d.target, "kept", 0444));
        // Yes goes to the replace question and Ok to the error, giving three seen windows: dialog,
        // question, error.
        d.start(server.url(u"/f.exe"_s), d.target, {QMessageBox::Yes, QMessageBox::Ok});
        QTRY_COMPARE(d.answerer.seen().size(), 3);
        const auto &box = d.answerer.seen().at(2);
        QVERIFY2(box.text.startsWith(u"خطا در بازنويسي فايل"_s) && box.text.contains(u"فقط خواندني"_s),
                 qPrintable(box.text));
        QCOMPARE(box.title, u"خطا"_s);
        QVERIFY(d.window.isVisible());
        // No request reached the server, so the refusal came before any fetch.
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(FileContent(d.target), QByteArray("kept"));
        QCOMPARE(FileMode(d.target), 0444);
        QCOMPARE(d.entries(), QStringList{u"Korvel_v4.0.exe"_s});
    }

    void aCompleteDownloadClosesTheWindowWhileCheck1IsTicked_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }

    void aCompleteDownloadClosesTheWindowWhileCheck1IsTicked()
    {
        QFETCH(bool, ticked);
        LocalHttpServer server;
        // 4096 bytes show as "4 KB / 4 KB" below, so the label counts 1024 bytes to a KB.
        const QByteArray body(4096, 'k');
        server.serve(u"/products/Korvel_v4.0.exe"_s, body);
        DownloadWindow d;
        d.child<QCheckBox>(u"Check1"_s)->setChecked(ticked);
        d.start(server.url(u"/products/Korvel_v4.0.exe"_s), d.target);
        QCOMPARE(d.proposed, u"Korvel_v4.0.exe"_s);
        QTRY_COMPARE(FileContent(d.target), body);
        // The percentage carries the Persian percent sign.
        QTRY_COMPARE(d.text(u"lbl_Done"_s), u"100٪"_s);
        QCOMPARE(d.text(u"lbl_Loaded"_s), u"4 KB / 4 KB"_s);
        QCOMPARE(d.text(u"lbl_File"_s), u"Korvel_v4.0.exe"_s);
        if (ticked) {
            QTRY_VERIFY(!d.window.isVisible());
        } else {
            // The window looks at the finished download on every tick of its timer.
            QSignalSpy ticks(d.child<QTimer>(u"Timer1"_s), &QTimer::timeout);
            // Two timeouts after the spy, both after the download had finished, show the window
            // kept checking without closing.
            QTRY_VERIFY(ticks.size() >= 2);
            QVERIFY(d.window.isVisible());
            QCOMPARE(d.child<QProgressBar>(u"PB"_s)->value(), 100);
            QVERIFY(d.child(u"cmd_Download"_s)->isVisible());
            QVERIFY(!d.child(u"cmd_Abort"_s)->isVisible());
        }
        QCOMPARE(FileContent(d.target), body);
        QCOMPARE(d.entries(), QStringList{u"Korvel_v4.0.exe"_s});
        QCOMPARE(d.answerer.unexpectedCount(), 0);
    }

    void endingTheTransferEarlyLeavesNoPartialFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("abort button") << u"abort"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("close box") << u"close"_s;
    }

    void endingTheTransferEarlyLeavesNoPartialFile()
    {
        QFETCH(QString, how);
        LocalHttpServer server;
        // The head announces 10000 bytes and sends 1000. The remaining 9000 wait for a release
        // that never comes, so the transfer stays mid-way.
        server.serveScript(u"/f.exe"_s, {{LocalHttpServer::okHead(10000) + QByteArray(1000, 'p')},
                                         {QByteArray(9000, 'q'), LocalHttpServer::UntilReleased}});
        DownloadWindow d;
        // An existing file makes the window ask to replace it, answered Yes below. Its content
        // must survive the early end.
        QFile old(d.target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept");
        old.close();
        d.start(server.url(u"/f.exe"_s), d.target, {QMessageBox::Yes});
        QTRY_VERIFY(d.child(u"cmd_Abort"_s)->isVisible());
        QVERIFY(!d.child(u"cmd_Download"_s)->isVisible());
        // Exactly 1000 loaded bytes means the first block arrived and the held one did not.
        QTRY_VERIFY(d.window.transfer().loadedBytes() == 1000);
        if (how == u"abort"_s)
            QTest::mouseClick(d.child(u"cmd_Abort"_s), Qt::LeftButton);
        else if (how == u"escape"_s)
            QTest::keyClick(&d.window, Qt::Key_Escape);
        else
            d.window.close();
        QTRY_VERIFY(!d.window.isVisible());
        QVERIFY(!d.window.transfer().isRunning());
        QCOMPARE(FileContent(d.target), QByteArray("kept"));
        QCOMPARE(d.entries(), QStringList{u"Korvel_v4.0.exe"_s});
    }

    void connectionErrorsAreToldAndTheWindowReturnsToIdle_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        // unusedPort gives a port with no listener, so the connection is refused. Names under
        // .invalid never resolve.
        QTest::newRow("refused") << u"http://127.0.0.1:%1/f.exe"_s.arg(LocalHttpServer::unusedPort())
                                 << u"اتصال به سرور برقرار نشد"_s;
        QTest::newRow("host not found")
            << u"http://no-such-host.invalid/f.exe"_s << u"سرور دانلود پيدا نشد"_s;
    }

    void connectionErrorsAreToldAndTheWindowReturnsToIdle()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        DownloadWindow d;
        d.start(url, d.target, {QMessageBox::Ok});
        // PatienceMs allows for a slow name lookup or refusal.
        QTRY_COMPARE_WITH_TIMEOUT(d.answerer.seen().size(), 2, PatienceMs);
        QCOMPARE(d.answerer.seen().at(1).text, message);
        QCOMPARE(d.answerer.seen().at(1).title, u"خطا"_s);
        QCOMPARE(d.answerer.seen().at(1).icon, QMessageBox::Warning);
        QTRY_VERIFY(d.child(u"cmd_Download"_s)->isVisible());
        QVERIFY(!d.child(u"cmd_Abort"_s)->isVisible());
        QVERIFY(d.window.isVisible());
        QVERIFY(d.entries().isEmpty());
    }

    void aTruncatedDownloadIsToldAndNotKept()
    {
        LocalHttpServer server;
        // 5000 bytes are announced but only 2000 are sent, with no further step.
        server.serveScript(u"/f.exe"_s, {{LocalHttpServer::okHead(5000) + QByteArray(2000, 't')}});
        DownloadWindow d;
        d.start(server.url(u"/f.exe"_s), d.target, {QMessageBox::Ok});
        QTRY_COMPARE(d.answerer.seen().size(), 2);
        QCOMPARE(d.answerer.seen().at(1).text, u"ارتباط پيش از پايان دانلود قطع شد؛ فايل ناقص ذخيره نشد"_s);
        QVERIFY(d.window.isVisible());
        QVERIFY(d.entries().isEmpty());
    }

    void notFoundClosesTheWindowWithoutAWord()
    {
        LocalHttpServer server;
        DownloadWindow d;
        d.start(server.url(u"/missing.exe"_s), d.target);
        QTRY_VERIFY(!d.window.isVisible());
        // A 404 shows no box, so the only window seen is the save dialog.
        QCOMPARE(d.answerer.seen().size(), 1); // the save dialog only
        QVERIFY(d.entries().isEmpty());
    }

    void theStatusIsShownAtMostOnceASecond()
    {
        LocalHttpServer server;
        // 30 blocks of 1000 bytes: one with the head, then 29 at 100 ms apart, about 2.9 s in all.
        // 30000 / 1024 = 29.296875 shows as "29.3 KB".
        QList<Step> script{{LocalHttpServer::okHead(30 * 1000) + QByteArray(1000, 's')}};
        for (int i = 1; i < 30; ++i)
            script << Step{QByteArray(1000, 's'), 100};
        server.serveScript(u"/f.exe"_s, script);
        DownloadWindow d;
        d.child<QCheckBox>(u"Check1"_s)->setChecked(false);
        d.start(server.url(u"/f.exe"_s), d.target);

        // The list starts with the label's text from before any data, then collects each distinct
        // value seen while polling every 10 ms.
        QStringList shown{d.text(u"lbl_Loaded"_s)};
        QElapsedTimer limit;
        limit.start();
        while (d.text(u"lbl_Done"_s) != u"100٪"_s && limit.elapsed() < PatienceMs) {
            QTest::qWait(10);
            if (d.text(u"lbl_Loaded"_s) != shown.last())
                shown << d.text(u"lbl_Loaded"_s);
        }
        QCOMPARE(d.text(u"lbl_Done"_s), u"100٪"_s);
        QCOMPARE(shown.last(), u"29.3 KB / 29.3 KB"_s);
        // Some 3 seconds of blocks every 0.1 s (longer on a busy machine): one change a second at
        // most, and the final one.
        const qint64 seconds = limit.elapsed() / 1000;
        // At least the starting text, one mid-way value and the final one. At most one per whole
        // elapsed second plus three, so 3 seconds allow 6 entries.
        QVERIFY2(shown.size() >= 3 && shown.size() <= seconds + 3, qPrintable(shown.join(u" | "_s)));
    }

    void aDownloadOfUnannouncedLengthRunsBusyAndEndsAtTheClose()
    {
        LocalHttpServer server;
        // The blocks after the first and before the last come when the test lets them.
        const Step held{QByteArray(1024, 'u'), LocalHttpServer::UntilReleased};
        // No length in the head. The first 1024 bytes, a held block, 13 free blocks and a final
        // held block make 16 blocks, the 16 KB checked at the end.
        QList<Step> script{{LocalHttpServer::responseHead(200) + QByteArray(1024, 'u')}, held};
        for (int i = 0; i < 13; ++i)
            script << Step{QByteArray(1024, 'u'), 0};
        script << held;
        server.serveScript(u"/f.exe"_s, script);
        DownloadWindow d;
        d.child<QCheckBox>(u"Check1"_s)->setChecked(false);
        d.start(server.url(u"/f.exe"_s), d.target);
        // A maximum of 0 turns QProgressBar into a busy indicator.
        QTRY_COMPARE(d.child<QProgressBar>(u"PB"_s)->maximum(), 0);
        // The status is shown at most once a second: a block that comes a second after the first
        // shows it.
        QTest::qWait(1100);
        server.release(u"/f.exe"_s);
        // With no announced length, percentage and time remaining show a dash, and so does the
        // total.
        QTRY_COMPARE(d.text(u"lbl_Done"_s), u"—"_s);
        QCOMPARE(d.text(u"lbl_Remain"_s), u"—"_s);
        QVERIFY(d.text(u"lbl_Loaded"_s).endsWith(u" / —"_s));
        // The second release sends the last block; once it has arrived the display shows 100% and
        // the bar's maximum is 100 again.
        server.release(u"/f.exe"_s);
        QTRY_COMPARE(d.text(u"lbl_Done"_s), u"100٪"_s);
        QCOMPARE(d.child<QProgressBar>(u"PB"_s)->maximum(), 100);
        QCOMPARE(d.text(u"lbl_Loaded"_s), u"16 KB / 16 KB"_s);
        QCOMPARE(FileContent(d.target).size(), 16 * 1024);
    }
};

// The whole run uses the isolated HOME and XDG folders, so the settings written in init stay in
// the temporary folder.
KORVEL_TEST_MAIN(tst_Download)
#include "tst_Download.moc"
