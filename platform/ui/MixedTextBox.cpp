#include "MixedTextBox.h"

#include "DirectionalItemDelegate.h"
#include "Fonts.h"
#include "ReadingOrder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Keeps a box in the face and the direction of the text it holds. Both change only when the
// text turns from Persian to Latin or back, so that typing into long notes does not lay them
// out anew at every key.
class TextLook
{
public:
    using Turn = std::function<void(Qt::LayoutDirection)>;
    TextLook(QWidget *box, Turn turn) : m_box(box), m_turn(std::move(turn)) {}

    void show(const QString &text)
    {
        const bool latin = ReadsLeftToRight(text);
        if (m_latin == latin)
            return;
        m_latin = latin;
        m_turn(latin ? Qt::LeftToRight : Qt::RightToLeft);
        if (latin)
            ShowStoredDigits(m_box);
        else
            m_box->setFont(QFont()); // the window's own face again
    }

private:
    QWidget *m_box;
    Turn m_turn;
    std::optional<bool> m_latin;
};

void followTyping(QLineEdit *box)
{
    auto look = std::make_shared<TextLook>(
        box, [box](Qt::LayoutDirection direction) { box->setLayoutDirection(direction); });
    look->show(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [look](const QString &text) { look->show(text); });
}

} // namespace

void ShowAsMixedText(QLineEdit *box)
{
    followTyping(box);
}

void ShowAsMixedText(QPlainTextEdit *box)
{
    // The paragraphs read in that direction and stand on its side; the scroll bar stays where
    // the window puts it.
    auto look = std::make_shared<TextLook>(box, [box](Qt::LayoutDirection direction) {
        QTextOption paragraphs = box->document()->defaultTextOption();
        paragraphs.setTextDirection(direction);
        paragraphs.setAlignment((direction == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight) |
                                Qt::AlignAbsolute);
        box->document()->setDefaultTextOption(paragraphs);
    });
    look->show(box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, look] { look->show(box->toPlainText()); });
}

void ShowAsMixedText(QComboBox *box)
{
    if (box->lineEdit())
        followTyping(box->lineEdit());
    box->view()->setItemDelegate(new DirectionalItemDelegate(box->view(), Qt::LayoutDirectionAuto));
}
