/*
 * Builds one tab page as a horizontal row of groups, each followed by a separator line, ending in
 * a stretch that keeps the groups packed at the start.
 */
#include "RibbonTab.h"

#include "RibbonGroup.h"

#include <QFrame>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

RibbonTab::RibbonTab(const QString &caption, RibbonBar *bar, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_bar(bar), m_layout(new QHBoxLayout(this))
{
    setObjectName(u"RibbonTab"_s);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

RibbonGroup *RibbonTab::addGroup(const QString &caption, int groupId)
{
    auto *group = new RibbonGroup(caption, groupId, m_bar, this);
    // Groups stand before the closing stretch, each followed by a separator line.
    const int position = m_layout->count() - 1;
    auto *line = new QFrame(this);
    line->setObjectName(u"RibbonSeparator"_s);
    line->setFrameShape(QFrame::VLine);
    // Example: an empty tab holds only the stretch, so position is 0: group at 0, line at 1,
    // stretch at 2. The next group gets position 2.
    m_layout->insertWidget(position, group);
    m_layout->insertWidget(position + 1, line);
    m_groups.append(group);
    return group;
}
