#include "RibbonButtonStrip.h"

#include "RibbonBar.h"
#include "RibbonControl.h"
#include "RibbonControls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

RibbonButtonStrip::RibbonButtonStrip(RibbonControls *controls, Look look, RibbonBar *bar, QWidget *parent)
    : QWidget(parent), m_controls(controls), m_look(look), m_bar(bar), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(look == Look::Large ? 2 : 1);
    connect(controls, &RibbonControls::changed, this, &RibbonButtonStrip::rebuild);
    connect(bar, &RibbonBar::imagesChanged, this, &RibbonButtonStrip::rebuild);
    rebuild();
}

void RibbonButtonStrip::rebuild()
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (RibbonControl *control : m_controls->controls()) {
        if (control->beginGroup() && m_layout->count() > 0) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setObjectName(u"RibbonSeparator"_s);
            m_layout->addWidget(line);
        }
        auto *button = new QToolButton(this);
        button->setObjectName(u"RibbonButton"_s + QString::number(control->id()));
        button->setProperty("commandId", control->id());
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        switch (m_look) {
        case Look::Large:
            button->setText(control->caption());
            button->setIcon(m_bar->icon(control->iconKey()));
            button->setIconSize(QSize(32, 32));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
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
