#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTextDocumentFragment>

#include <algorithm>

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

ModalAnswerer &ModalAnswerer::answer(QMessageBox::StandardButton button)
{
    m_actions.enqueue([button](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->button(button)) {
            box->button(button)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->reject();
        } else {
            widget->close();
        }
    });
    return *this;
}

ModalAnswerer &ModalAnswerer::answerAfter(std::function<void()> meanwhile, QMessageBox::StandardButton button)
{
    m_actions.enqueue([meanwhile = std::move(meanwhile), button](QWidget *widget) {
        meanwhile();
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->button(button))
            box->button(button)->click();
        else
            widget->close();
    });
    return *this;
}

QStringList ModalAnswerer::boxTexts(qsizetype from) const
{
    QStringList texts;
    for (const SeenBox &box : m_seen) {
        if (box.className == QStringLiteral("QMessageBox") && from-- <= 0)
            texts << box.text;
    }
    return texts;
}

ModalAnswerer &ModalAnswerer::handle(std::function<void(QWidget *)> action)
{
    m_actions.enqueue(std::move(action));
    return *this;
}

int ModalAnswerer::unexpectedCount() const
{
    return int(
        std::count_if(m_seen.cbegin(), m_seen.cend(), [](const SeenBox &box) { return !box.expected; }));
}

void ModalAnswerer::clear()
{
    m_actions.clear();
    m_seen.clear();
}

bool ModalAnswerer::isAnswered(const QWidget *window) const
{
    return std::any_of(m_answered.cbegin(), m_answered.cend(),
                       [window](const QPointer<QWidget> &answered) { return answered == window; });
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    // Once hidden, the window's showing is over; shown again it is a new one to answer.
    if (event->type() == QEvent::Hide) {
        m_answered.removeIf([watched](const QPointer<QWidget> &answered) { return answered == watched; });
        watched->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::poll()
{
    // The box that opened over a dialog may have closed while the dialog is still finishing
    // its own work: the dialog is the active modal window again, but it is no new window.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || isAnswered(modal))
        return;
    // A progress window of a long task asks nothing; it closes itself when the task ends.
    if (qobject_cast<QProgressDialog *>(modal))
        return;
    m_answered.removeIf([](const QPointer<QWidget> &answered) { return answered.isNull(); });
    m_answered.append(modal);
    modal->installEventFilter(this);

    SeenBox seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.objectName = modal->objectName();
    seen.title = modal->windowTitle();
    seen.direction = modal->layoutDirection();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // A box that shows some of its words in another face holds them as rich text; what it
        // says is its plain text.
        seen.text = box->textFormat() == Qt::RichText
                        ? QTextDocumentFragment::fromHtml(box->text()).toPlainText()
                        : box->text();
        seen.icon = box->icon();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen.textAlignment = label->alignment();
    }
    seen.expected = !m_actions.isEmpty();
    m_seen.append(seen);

    std::function<void(QWidget *)> action = seen.expected ? m_actions.dequeue() : [](QWidget *unexpected) {
        if (auto *dialog = qobject_cast<QDialog *>(unexpected))
            dialog->reject();
        else
            unexpected->close();
    };
    // The action runs from the modal window's own event loop, not from inside this poll, so
    // that a box the action opens in turn is answered too (a timer never fires re-entrantly).
    QTimer::singleShot(0, modal, [action = std::move(action), modal] { action(modal); });
}
