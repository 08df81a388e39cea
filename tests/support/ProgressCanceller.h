#pragma once

#include "Typing.h"

#include <QApplication>
#include <QList>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

// Watches for a long task's progress window, as a user looking at it would: notes the value it
// shows every few hundredths of a second, and once it has shown `looks` values clicks its
// Cancel button through the window (a window without one is only watched). Header only.
class ProgressCanceller : public QObject
{
public:
    explicit ProgressCanceller(int looks = 1)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, looks] {
            auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (m_cancelled || !progress || !progress->isVisible())
                return;
            m_shownValues << progress->value();
            auto *cancel = progress->findChild<QPushButton *>(QStringLiteral("Cancel"));
            if (m_shownValues.size() >= looks && cancel && cancel->isVisible()) {
                clickThroughItsWindow(cancel);
                m_cancelled = true;
            }
        });
        m_timer.start(20);
    }

    bool cancelled() const { return m_cancelled; }
    // The values the window showed before Cancel was clicked, in order.
    const QList<int> &shownValues() const { return m_shownValues; }

private:
    QTimer m_timer;
    QList<int> m_shownValues;
    bool m_cancelled = false;
};
