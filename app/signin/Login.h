#pragma once

#include "SignInSteps.h"
#include "settings/SecretStore.h"
#include "ui/SingleInstance.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class ClickableLabel;
class DataControl;
class PlainPasswordSearch;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The sign-in window: the program's first window. It keeps a second copy of the program
// from running, checks for Persian language support and signs the user in.
class Login : public QWidget
{
    Q_OBJECT
public:
    explicit Login(QWidget *parent = nullptr);
    ~Login() override;

    // The start-up sequence. False when the program is to end instead of showing this
    // window (another copy runs, the database cannot be opened, no Persian support);
    // exitStatus() then tells the program's exit status.
    bool Form_Load();

    // The exit status of a refused start: 0 until a start has been refused.
    enum ExitStatus
    {
        StartedNormally = 0,
        AnotherCopyRuns = 2,
        DatabaseUnusable = 3,
        NoPersianSupport = 4
    };
    int exitStatus() const { return m_exitStatus; }

    // Makes the window opened after a successful sign-in: the program hands in its main
    // window (main.cpp), a test whatever it wants to see opened. Without one, a sign-in only
    // closes this window.
    void setMainWindowFactory(std::function<QWidget *()> factory)
    {
        m_mainWindowFactory = std::move(factory);
    }
    QWidget *mainWindow() const { return m_mainWindow; }
    // True from a click on the sign-in button until the password has been checked and its
    // outcome shown; the form is disabled meanwhile, and after a sign-in it stays so.
    bool isSigningIn() const { return m_signingIn; }

public slots:
    void Button_Login_Click();
    void Button_Exit_Click();
    void Button_First_Click();
    void Button_Restore_Click();
    void CheckNet_Click();
    void Picture1_Click();
    void Label6_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void applyRoundedRegion();
    bool languageSupported();
    void restoreRememberedPassword();
    void rememberPassword(const QString &password);
    void tellSecretStoreFailure(const QString &what, SecretStore::Status status);
    bool refuseStart(ExitStatus status);
    void setFormEnabled(bool enabled);
    // The end of a sign-in, on the window's thread.
    void finishSignIn(SignInSteps::Outcome outcome);

    SingleInstance m_instance;
    DataControl *d1 = nullptr;
    PlainPasswordSearch *m_plainPasswords = nullptr;

    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    ClickableLabel *Picture1 = nullptr;
    QCheckBox *CheckNet = nullptr;
    QWidget *Button_Login = nullptr;
    QWidget *Button_Exit = nullptr;
    QWidget *Button_First = nullptr;
    ClickableLabel *Button_Restore = nullptr;
    ClickableLabel *Label6 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QWidget *Frame1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *Text7 = nullptr;

    std::function<QWidget *()> m_mainWindowFactory;
    QPointer<QWidget> m_mainWindow;
    bool m_signingIn = false;
    int m_exitStatus = StartedNormally;
};
