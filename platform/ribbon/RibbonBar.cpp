/*
 * Builds the ribbon bar as a fixed-height column: a tab row over a stack of tab pages. The tab row
 * holds the application button, the tab headers and two button strips. Collections made by
 * makeCollection forward chosen controls to the bar's execute signal. The application menu and the
 * strips rebuild from their collections when those collections or the images change. Tab headers
 * and pages share indices, so choosing a header shows its page.
 */
#include "RibbonBar.h"

#include "RibbonButtonStrip.h"
#include "RibbonControl.h"
#include "RibbonControls.h"
#include "RibbonGroup.h"
#include "RibbonImageList.h"
#include "RibbonStatusBar.h"
#include "RibbonStyle.h"
#include "RibbonTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The bar keeps 30 + 98 = 128 pixels of height whether or not the pages show.
constexpr int TabRowHeight = 30;
constexpr int PageHeight = 98;
} // namespace

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent), m_applicationButton(new QToolButton(this)), m_menu(new QMenu(this)),
      m_applicationMenu(makeCollection()), m_tabBar(new QTabBar(this)), m_pages(new QStackedWidget(this)),
      m_tabRow(makeCollection()), m_quickAccess(makeCollection()), m_statusBar(new RibbonStatusBar(this))
{
    setObjectName(u"RibbonBar"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(RibbonStyleSheet());
    // Hidden until a host places it, so its lock-key polling does not run before then.
    m_statusBar->hide();

    m_applicationButton->setObjectName(u"RibbonApplicationButton"_s);
    m_applicationButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_applicationButton->setIconSize(QSize(16, 16));
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setMenu(m_menu);
    m_applicationButton->setFocusPolicy(Qt::NoFocus);
    m_menu->setObjectName(u"RibbonApplicationMenu"_s);
    // The menu is rebuilt whole on each change to its collection or to the images.
    connect(m_applicationMenu, &RibbonControls::changed, this, &RibbonBar::rebuildApplicationMenu);
    connect(this, &RibbonBar::imagesChanged, this, &RibbonBar::rebuildApplicationMenu);
    connect(this, &RibbonBar::imagesChanged, this, &RibbonBar::updateApplicationIcon);

    m_tabBar->setObjectName(u"RibbonTabBar"_s);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setFocusPolicy(Qt::NoFocus);
    // Header switches reach the pages by index alone, which holds only while insertTab keeps both
    // at the same positions.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabBar, &QTabBar::tabBarDoubleClicked, this, [this] { setCollapsed(!m_collapsed); });

    auto *tabRow = new QWidget(this);
    tabRow->setObjectName(u"RibbonTabRow"_s);
    tabRow->setFixedHeight(TabRowHeight);
    auto *row = new QHBoxLayout(tabRow);
    row->setContentsMargins(4, 2, 4, 0);
    row->setSpacing(6);
    row->addWidget(m_applicationButton);
    row->addWidget(m_tabBar, 0, Qt::AlignBottom);
    row->addStretch(1);
    row->addWidget(new RibbonButtonStrip(m_tabRow, RibbonButtonStrip::Look::TextOnly, this, tabRow));
    row->addWidget(new RibbonButtonStrip(m_quickAccess, RibbonButtonStrip::Look::SmallIcon, this, tabRow));

    m_pages->setObjectName(u"RibbonPages"_s);
    m_pages->setFixedHeight(PageHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabRow);
    layout->addWidget(m_pages);
    // The trailing stretch fills the space of hidden pages, so the fixed height holds while
    // collapsed.
    layout->addStretch(1);
    setFixedHeight(TabRowHeight + PageHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

RibbonBar::~RibbonBar() = default;

RibbonControls *RibbonBar::makeCollection()
{
    // Each collection made here reports chosen controls through execute and is listed for
    // controls(id).
    auto *collection = new RibbonControls(this);
    connect(collection, &RibbonControls::executed, this, &RibbonBar::execute);
    m_collections.append(collection);
    return collection;
}

void RibbonBar::setImageList(RibbonImageList *images)
{
    // Drops every connection from the old list to the bar, so its later changes trigger nothing
    // here.
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = images;
    if (images)
        connect(images, &RibbonImageList::changed, this, &RibbonBar::imagesChanged);
    // Emitted even for a null list, so every view falls back to null icons.
    emit imagesChanged();
}

QIcon RibbonBar::icon(int key) const
{
    return m_images ? m_images->icon(key) : QIcon();
}

void RibbonBar::setApplicationCaption(const QString &caption)
{
    m_applicationButton->setText(caption);
}

QString RibbonBar::applicationCaption() const
{
    return m_applicationButton->text();
}

void RibbonBar::setApplicationIconKey(int key)
{
    m_applicationIconKey = key;
    updateApplicationIcon();
}

void RibbonBar::updateApplicationIcon()
{
    m_applicationButton->setIcon(icon(m_applicationIconKey));
}

void RibbonBar::rebuildApplicationMenu()
{
    m_menu->clear();
    for (RibbonControl *control : m_applicationMenu->controls()) {
        // A group start gets a separator only below existing entries, so the menu never opens with
        // a line.
        if (control->beginGroup() && !m_menu->isEmpty())
            m_menu->addSeparator();
        QAction *entry = m_menu->addAction(icon(control->iconKey()), control->caption());
        entry->setProperty("commandId", control->id());
        connect(entry, &QAction::triggered, control, &RibbonControl::execute);
    }
}

RibbonTab *RibbonBar::insertTab(int position, const QString &caption)
{
    auto *tab = new RibbonTab(caption, this, m_pages);
    // QStackedWidget appends when `position` is out of range and returns the index it used, and
    // the header goes to that same index. Example: with two tabs, position 9 places both at 2.
    const int index = m_pages->insertWidget(position, tab);
    m_tabBar->insertTab(index, caption);
    m_tabBar->setCurrentIndex(index);
    return tab;
}

QList<RibbonTab *> RibbonBar::tabs() const
{
    QList<RibbonTab *> tabs;
    // The cast holds because pages are added only by insertTab, and each is a RibbonTab.
    for (int i = 0; i < m_pages->count(); ++i)
        tabs.append(static_cast<RibbonTab *>(m_pages->widget(i)));
    return tabs;
}

int RibbonBar::currentTab() const
{
    return m_tabBar->currentIndex();
}

void RibbonBar::setCurrentTab(int index)
{
    m_tabBar->setCurrentIndex(index);
}

QList<RibbonControl *> RibbonBar::controls(int id) const
{
    // The bar's own collections come first, then every group's on every tab in tab order. All
    // matches are kept, not only the first.
    QList<RibbonControls *> collections = m_collections;
    for (RibbonTab *tab : tabs()) {
        for (RibbonGroup *group : tab->groups())
            collections.append(group->controls());
    }
    QList<RibbonControl *> found;
    for (RibbonControls *collection : collections) {
        for (RibbonControl *control : collection->controls()) {
            if (control->id() == id)
                found.append(control);
        }
    }
    return found;
}

void RibbonBar::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    m_pages->setVisible(!collapsed);
    emit resized();
}

void RibbonBar::changeEvent(QEvent *event)
{
    // Menus and the status bar are not children in the widget sense once placed, and under
    // the bar's style sheet its own widgets take no font from their parents, so the bar's font
    // is handed to each of them.
    if (event->type() == QEvent::FontChange) {
        for (QWidget *child : findChildren<QWidget *>())
            child->setFont(font());
        // The QPointer is null once the status bar is deleted, so a deleted bar is skipped.
        if (m_statusBar)
            m_statusBar->setFont(font());
    }
    QWidget::changeEvent(event);
}

void RibbonBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
