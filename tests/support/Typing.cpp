/*
 * Feeds widgets synthetic input: text sent as one key press and release per character, and left
 * clicks delivered through the top-level window.
 */
#include "Typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // For ASCII, QKeySequence gives the key code ("a" gives Qt::Key_A). Other characters go as
        // Key_unknown, carrying the letter only in the event text.
        const int key = ch.unicode() < 128 ? QKeySequence(QString(ch))[0].key() : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void clickThroughItsWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}
