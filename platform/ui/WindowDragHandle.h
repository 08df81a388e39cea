#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the user move a borderless window by dragging one or more of its pictures with the
// left mouse button. All handles of one window share the remembered press position.
class WindowDragHandle : public QObject
{
    Q_OBJECT
public:
    explicit WindowDragHandle(QWidget *window);
    void addHandle(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_pressPosition;
};
