#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

// Answers the modal boxes and dialogs that the code under test opens, in order (progress
// windows aside), and keeps what each box said. A box that arrives with no answer queued is
// closed and recorded as unexpected, so a test never hangs. Each showing of a window is
// answered and recorded once, however many polls see it: a dialog that becomes the active
// modal window again when a box it opened closes is not a new window.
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
    // The next message box is answered with `button` once `meanwhile` has run while it is
    // open (what else happens while the user reads a question).
    ModalAnswerer &answerAfter(std::function<void()> meanwhile, QMessageBox::StandardButton button);
    // The next modal widget is handed to `action`, which must close it.
    ModalAnswerer &handle(std::function<void(QWidget *)> action);

    const QList<SeenBox> &seen() const { return m_seen; }
    // The texts of the message boxes seen, in order, from the `from`th box on.
    QStringList boxTexts(qsizetype from = 0) const;
    int pending() const { return int(m_actions.size()); }
    int unexpectedCount() const;
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    bool isAnswered(const QWidget *window) const;

    QTimer m_timer;
    QQueue<std::function<void(QWidget *)>> m_actions;
    QList<SeenBox> m_seen;
    // The windows handed to an action that are still shown. Tracked, so that a later box made
    // at the same address is not taken for one of these; a window leaves the list when hidden.
    QList<QPointer<QWidget>> m_answered;
};
