#include "ColonCaption.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

// Some captions are stored with a blank between the colon and the word (": نام بانک"); every
// caption is drawn in one form, the colon right after the word.
QString shownCaption(const QString &stored)
{
    if (!stored.startsWith(u':'))
        return stored;
    qsizetype word = 1;
    while (word < stored.size() && stored.at(word).isSpace())
        ++word;
    return u':' + stored.mid(word);
}

// A label draws its text in the direction of the text's first letter, whatever the label's own
// direction. This filter draws the caption of the labels it watches as a left-to-right
// paragraph instead, so a leading colon lands left of the word.
class LeftToRightCaptionPainter : public QObject
{
public:
    using QObject::QObject;

    static LeftToRightCaptionPainter *instance()
    {
        static auto *painter = new LeftToRightCaptionPainter(QCoreApplication::instance());
        return painter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        QPainter painter(label);
        painter.setLayoutDirection(Qt::LeftToRight);
        const int margin = label->margin();
        const QRect area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        label->style()->drawItemText(&painter, area, int(label->alignment()) | Qt::TextForceLeftToRight,
                                     label->palette(), label->isEnabled(), shownCaption(label->text()),
                                     label->foregroundRole());
        return true;
    }
};

} // namespace

void ShowColonAfterWord(QLabel *label, Qt::Alignment side)
{
    // Absolute, so the side does not follow the direction of the window or of the text.
    label->setAlignment((side & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute |
                        (label->alignment() & Qt::AlignVertical_Mask));
    label->installEventFilter(LeftToRightCaptionPainter::instance());
}

QLabel *MakeColonCaption(const QString &caption, QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    ShowColonAfterWord(label);
    return label;
}
