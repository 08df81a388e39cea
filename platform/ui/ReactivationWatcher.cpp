/*
 * Watches one window's block and unblock events. A block by a modal window that is not a message
 * box is remembered, and the unblock that ends it emits reactivated once.
 */
#include "ReactivationWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

ReactivationWatcher::ReactivationWatcher(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

bool ReactivationWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowBlocked) {
        m_blockedByWindow = !qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    } else if (event->type() == QEvent::WindowUnblocked && m_blockedByWindow) {
        m_blockedByWindow = false;
        emit reactivated();
    }
    return QObject::eventFilter(watched, event);
}
