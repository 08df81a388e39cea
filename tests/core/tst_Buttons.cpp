/*
 * Checks that MakeButton, given a parent widget, an object name and a Persian caption, returns an
 * Ostrel whose name, caption, type, colour scheme, focus rectangle, pointer settings and cursor
 * all match fixed expected values.
 */
#include "Ostrel.h"
#include "core/Buttons.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Korvel's push buttons are made from the program's stored button design.
class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void storedDesignGivesTheWindowsLook();
};

void TestButtons::storedDesignGivesTheWindowsLook()
{
    QWidget host;
    // qobject_cast gives null if the result is not an Ostrel, so the QVERIFY below stops the test
    // before any member is called.
    auto *button = qobject_cast<Ostrel *>(MakeButton(&host, u"cmd_Ok"_s, u"تأیید"_s));
    QVERIFY(button);
    QCOMPARE(button->objectName(), u"cmd_Ok"_s);
    QCOMPARE(button->Caption(), u"تأیید"_s);
    QCOMPARE(int(button->ButtonType()), 8);
    QCOMPARE(int(button->ColorScheme()), 2);
    QVERIFY(!button->ShowFocusRect());
    QVERIFY(!button->HandPointer());
    QCOMPARE(button->MousePointer(), qint16(1));
    QVERIFY(button->MouseIcon().isNull());
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestButtons)
#include "tst_Buttons.moc"
