/*
 * Checks that WindowDragHandle moves its window by the distance the mouse travels from a press on
 * any registered handle, and only while the left button alone is held. send delivers each mouse
 * event directly with sendEvent, so each comparison sees the result at once.
 */
#include "TestEnvironment.h"
#include "ui/WindowDragHandle.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

// Dragging a borderless window (or a movable box) by one of its handles.
class WindowDragHandleTest : public QObject
{
    Q_OBJECT

    static void send(QWidget *handle, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons held)
    {
        // The global position is mapped from the handle.
        QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    }

private slots:
    // Only the left button held alone moves the window; every other combination leaves it where it
    // was.
    void movesByTheTravelOnlyWithTheLeftButton_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<QPoint>("moved");
        // A press at (10, 5) followed by a move to (40, -2) is a travel of (30, -7).
        QTest::newRow("left button") << int(Qt::LeftButton) << QPoint(30, -7);
        QTest::newRow("right button") << int(Qt::RightButton) << QPoint(0, 0);
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << QPoint(0, 0);
        QTest::newRow("no button") << int(Qt::NoButton) << QPoint(0, 0);
    }

    void movesByTheTravelOnlyWithTheLeftButton()
    {
        QFETCH(int, held);
        QFETCH(QPoint, moved);
        QWidget window;
        window.setGeometry(100, 100, 200, 100);
        auto *first = new QWidget(&window);
        auto *second = new QWidget(&window);
        first->setGeometry(0, 0, 200, 20);
        second->setGeometry(0, 80, 200, 20);
        auto *drag = new WindowDragHandle(&window);
        drag->addHandle(first);
        drag->addHandle(second);
        const QPoint start = window.pos();

        send(first, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
        send(first, QEvent::MouseMove, QPoint(40, -2), Qt::NoButton, Qt::MouseButtons(held));
        QCOMPARE(window.pos() - start, moved);

        // Both handles share the remembered press position.
        send(second, QEvent::MouseMove, QPoint(10, 5) + QPoint(1, 1), Qt::NoButton, Qt::MouseButtons(held));
        // Measured from the press point (10, 5), the move to (11, 6) adds (1, 1). With the left
        // button the window ends (31, -6) from where it began; otherwise it stays put.
        QCOMPARE(window.pos() - start, moved + (held == Qt::LeftButton ? QPoint(1, 1) : QPoint()));
    }
};

KORVEL_TEST_MAIN(WindowDragHandleTest)
#include "tst_WindowDragHandle.moc"
