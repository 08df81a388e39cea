#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

// Answers the modal boxes and dialogs that the code under test opens, in order (progress
// windows aside), and keeps what each box said. A box that arrives with no answer queued is closed and
// recorded as unexpected, so a test never hangs.
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    struct SeenBox
    {
        QString className;
        QString objectName;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::Alignment textAlignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool expected = true;
    };

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // The next message box is answered with `button`.
    ModalAnswerer &answer(QMessageBox::StandardButton button);
    // The next modal widget is handed to `action`, which must close it.
    ModalAnswerer &handle(std::function<void(QWidget *)> action);

    const QList<SeenBox> &seen() const { return m_seen; }
    int pending() const { return int(m_actions.size()); }
    int unexpectedCount() const;
    void clear();

private:
    void poll();

    QTimer m_timer;
    QQueue<std::function<void(QWidget *)>> m_actions;
    QList<SeenBox> m_seen;
    // Tracked, so that a later box made at the same address is not taken for this one.
    QPointer<QWidget> m_lastHandled;
};
