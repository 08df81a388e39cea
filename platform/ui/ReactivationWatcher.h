#pragma once

#include <QObject>

class QWidget;

// Tells when a window becomes active again because a window of the program that it opened
// (an editor, a preview) has closed. A message box is not such a window: closing one must not
// re-read a list, or a question like "delete this row?" would lose the row it asks about.
// Coming back from another program does not count either.
class ReactivationWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ReactivationWatcher(QWidget *window);

signals:
    void reactivated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_blockedByWindow = false;
};
