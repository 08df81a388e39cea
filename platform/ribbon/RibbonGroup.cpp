/*
 * Makes one ribbon group: a strip of large buttons over a centred caption.
 */
#include "RibbonGroup.h"

#include "RibbonBar.h"
#include "RibbonButtonStrip.h"
#include "RibbonControl.h"
#include "RibbonControls.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RibbonGroup::RibbonGroup(const QString &caption, int groupId, RibbonBar *bar, QWidget *parent)
    : QFrame(parent), m_caption(caption), m_groupId(groupId), m_controls(new RibbonControls(this))
{
    setObjectName(u"RibbonGroup"_s);
    // The group's collection is not made by the bar, so its chosen controls are wired to the bar's
    // execute signal here.
    connect(m_controls, &RibbonControls::executed, bar, &RibbonBar::execute);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 1);
    layout->setSpacing(0);
    // Stretch 1 gives the buttons the spare height, keeping the caption at the bottom.
    layout->addWidget(new RibbonButtonStrip(m_controls, RibbonButtonStrip::Look::Large, bar, this), 1);
    auto *label = new QLabel(caption, this);
    label->setObjectName(u"RibbonGroupCaption"_s);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
