// korvel-test: threads
#include "ModalAnswerer.h"
#include "SecretStoreWaiting.h"
#include "TestEnvironment.h"
#include "TestProgramFolder.h"
#include "Typing.h"
#include "settings/SecretStore.h"
#include "settings/SettingsStore.h"
#include "signin/Login.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// This process sees no desktop session bus, so no secret service can answer.
const bool noSecretService = qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvel-bus");
} // namespace

class LoginWithoutSecretStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void rememberingIsRefusedAndNothingIsStored()
    {
        // qputenv returns false when the bus address could not be set, and then a real secret
        // service might answer, so the test stops here. Setting it at namespace scope puts the
        // address in place before any test code runs.
        QVERIFY(noSecretService);
        TestProgramFolder folder;
        qputenv("LC_ALL", "fa_IR.UTF-8");
        WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, u"1"_s);

        ModalAnswerer answers;
        // One Ok is queued for each box this test expects: the warning at load and the notice
        // after sign-in. Any further box shows up in unexpectedCount.
        answers.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        Login login;
        QPointer<QWidget> opened;
        // The factory hands Login a plain widget and keeps it in a QPointer, so the test can wait
        // for it to exist and delete it at the end.
        login.setMainWindowFactory([&] { return opened = new QWidget; });
        QVERIFY(login.Form_Load());
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 1, 60000);
        QCOMPARE(answers.seen().first().icon, QMessageBox::Warning);
        QVERIFY(answers.seen().first().text.contains(u"رمز عبور ذخيره شده خوانده نشد."_s));
        auto *password = login.findChild<QLineEdit *>(u"Text1"_s);
        // With no store to read from, the password field stays empty, while the stored CheckNet of
        // 1 still ticks its box.
        QCOMPARE(password->text(), QString());
        QVERIFY(login.findChild<QCheckBox *>(u"CheckNet"_s)->isChecked());

        login.show();
        typeText(password, u"1"_s);
        QTest::mouseClick(login.findChild<QWidget *>(u"Button_Login"_s), Qt::LeftButton);
        QTRY_VERIFY(opened);
        // The sign-in went on; that the password was not remembered is told, and it went
        // nowhere, not even into the settings file.
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 2, 60000);
        QVERIFY(answers.seen().last().text.contains(u"رمز عبور ذخيره نشد."_s));
        QCOMPARE(answers.unexpectedCount(), 0);
        QCOMPARE(ReadSetting(u"SavePass"_s, u"SettingForm"_s, u"SavePass"_s), QString());
        QCOMPARE(readSecretAndWait(u"SavePass"_s), SecretStore::Status::Unavailable);
        delete opened;
    }
};

KORVEL_TEST_MAIN(LoginWithoutSecretStoreTest)
#include "tst_login_without_secret_store.moc"
