// korvel-test: display
#include "TestEnvironment.h"
#include "ribbon/LockKeys.h"

// On an X display the lock-key lights are read from the server.
class tst_LockKeys : public QObject
{
    Q_OBJECT

private slots:
    void theDisplayTellsEveryLockKey()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X display");
        for (LockKey key : {LockKey::CapsLock, LockKey::NumLock, LockKey::ScrollLock})
            QVERIFY(ReadLockKeyState(key).has_value());
    }
};

KORVEL_TEST_MAIN(tst_LockKeys)
#include "tst_LockKeys.moc"
