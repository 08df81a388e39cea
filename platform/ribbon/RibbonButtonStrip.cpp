/*
 * Turns a RibbonControls collection into a horizontal row of tool buttons, in one of three looks.
 * rebuild throws away every button and separator and makes them again from the collection. It runs
 * on every change to the collection or to the bar's images. Each button runs its control when
 * clicked.
 */
#include "RibbonButtonStrip.h"

#include "RibbonBar.h"
#include "RibbonControl.h"
#include "RibbonControls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A large button shows its words without the surrounding blanks, several words on two
// lines broken at the blank nearest the middle, so the groups stay narrow.
QString twoLineCaption(const QString &caption)
{
    // Example: "Save As Copy" has size 12 and middle 6. Its blanks at 4 and 7 lie 2 and 1 away, so
    // the blank at 7 wins and gives "Save As" over "Copy". On a tie the earlier blank is kept, and
    // a caption with no blank comes back trimmed only.
    const QString words = caption.trimmed();
    const qsizetype middle = words.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words.at(i) == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    if (best < 0)
        return words;
    QString shown = words;
    shown[best] = u'\n';
    return shown;
}

} // namespace

RibbonButtonStrip::RibbonButtonStrip(RibbonControls *controls, Look look, RibbonBar *bar, QWidget *parent)
    : QWidget(parent), m_controls(controls), m_look(look), m_bar(bar), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(controls, &RibbonControls::changed, this, &RibbonButtonStrip::rebuild);
    connect(bar, &RibbonBar::imagesChanged, this, &RibbonButtonStrip::rebuild);
    rebuild();
}

void RibbonButtonStrip::rebuild()
{
    // Separators are layout items with widgets too, so they are deleted along with the buttons.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (RibbonControl *control : m_controls->controls()) {
        // A group's leading line is drawn only after something, so a row never starts with a
        // separator.
        if (control->beginGroup() && m_layout->count() > 0) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setObjectName(u"RibbonSeparator"_s);
            m_layout->addWidget(line);
        }
        auto *button = new QToolButton(this);
        // The object name carries the command id, so each button can be picked out by a style
        // sheet rule.
        button->setObjectName(u"RibbonButton"_s + QString::number(control->id()));
        button->setProperty("commandId", control->id());
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        switch (m_look) {
        case Look::Large:
            button->setText(twoLineCaption(control->caption()));
            button->setIcon(m_bar->icon(control->iconKey()));
            button->setIconSize(QSize(32, 32));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
            break;
        case Look::TextOnly:
            button->setText(control->caption());
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            break;
        case Look::SmallIcon:
            button->setIcon(m_bar->icon(control->iconKey()));
            button->setIconSize(QSize(16, 16));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        }
        connect(button, &QToolButton::clicked, control, &RibbonControl::execute);
        m_layout->addWidget(button);
    }
}
