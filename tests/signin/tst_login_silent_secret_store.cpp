// korvel-test: threads
#include "ModalAnswerer.h"
#include "SilentSecretService.h"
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
using namespace std::chrono_literals;

namespace {
// Made before the application object, so that the process's session bus is the service's own.
SilentSecretService silentService;
} // namespace

// The sign-in with "ذخيره رمز" ticked while the desktop's secret service takes the requests and
// never answers: the window answers meanwhile, and each request is given up at its deadline and
// told, once.
class LoginSilentSecretStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(silentService.isValid());
        QString error;
        QVERIFY2(silentService.serve(&error), qPrintable(error));
        // The service never answers, so no answer can race the deadline.
        SecretStore::setAnswerDeadline(300ms);
    }

    void signsInAndTellsWhatWasNotRemembered()
    {
        TestProgramFolder folder;
        qputenv("LC_ALL", "fa_IR.UTF-8");
        WriteSetting(u"CheckNet"_s, u"SettingForm"_s, u"CheckNet"_s, u"1"_s);

        ModalAnswerer answers;
        QPointer<QWidget> readFailureOwner;
        QPointer<QWidget> writeFailureOwner;
        auto recordOwner = [](QPointer<QWidget> &owner) {
            return [&owner](QWidget *box) {
                owner = box->parentWidget();
                box->close();
            };
        };
        answers.handle(recordOwner(readFailureOwner)).handle(recordOwner(writeFailureOwner));
        Login login;
        QPointer<QWidget> opened;
        login.setMainWindowFactory([&] { return opened = new QWidget; });

        // The start does not wait for the store.
        QVERIFY(login.Form_Load());
        QVERIFY(answers.seen().isEmpty());
        login.show();
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 1, 60000);
        QVERIFY(answers.seen().first().text.contains(u"رمز عبور ذخيره شده خوانده نشد."_s));
        QVERIFY(answers.seen().first().text.contains(u"پاسخ نداد"_s));
        QCOMPARE(readFailureOwner.data(), &login);
        auto *password = login.findChild<QLineEdit *>(u"Text1"_s);
        QCOMPARE(password->text(), QString());

        // The sign-in goes on to the main window; the store's silence is told over it.
        typeText(password, u"1"_s);
        QTest::mouseClick(login.findChild<QWidget *>(u"Button_Login"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(opened, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), 2, 60000);
        QVERIFY(answers.seen().last().text.contains(u"رمز عبور ذخيره نشد."_s));
        QVERIFY(answers.seen().last().text.contains(u"پاسخ نداد"_s));
        QCOMPARE(writeFailureOwner.data(), opened.data());
        QCOMPARE(answers.unexpectedCount(), 0);
        QCOMPARE(ReadSetting(u"SavePass"_s, u"SettingForm"_s, u"SavePass"_s), QString());
        delete opened;
    }
};

KORVEL_TEST_MAIN(LoginSilentSecretStoreTest)
#include "tst_login_silent_secret_store.moc"
