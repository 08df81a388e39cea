#pragma once

#include "RibbonControl.h"
#include "RibbonImageList.h"
#include "RibbonStatusBar.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class RibbonControls;
class RibbonTab;

// The ribbon bar across the top of a window: an application button with its drop-down
// menu, tabs holding groups of large buttons, buttons on the tab row and small quick
// buttons, laid out in the application's reading direction. Every control carries a
// command id; choosing any of them raises execute() with that control.
//
// The bar keeps one height whether its tab pages are shown or collapsed, so the window
// below it never moves.
class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    // The pictures the controls find by key. The list is not owned.
    void setImageList(RibbonImageList *images);
    RibbonImageList *imageList() const { return m_images; }
    QIcon icon(int key) const;

    void setApplicationCaption(const QString &caption);
    QString applicationCaption() const;
    void setApplicationIconKey(int key);
    int applicationIconKey() const { return m_applicationIconKey; }
    // The entries of the menu that drops down from the application button.
    RibbonControls *applicationMenu() const { return m_applicationMenu; }
    QToolButton *applicationButton() const { return m_applicationButton; }
    QMenu *applicationMenuWidget() const { return m_menu; }

    RibbonTab *insertTab(int position, const QString &caption);
    QList<RibbonTab *> tabs() const;
    int currentTab() const;
    void setCurrentTab(int index);

    // Buttons on the tab row beside the tab headers, and the small icon-only buttons.
    RibbonControls *tabRowControls() const { return m_tabRow; }
    RibbonControls *quickAccessControls() const { return m_quickAccess; }

    // The status bar that belongs to the ribbon; its host window places it.
    RibbonStatusBar *statusBar() const { return m_statusBar; }

    // Every control of the bar with this command id, wherever it stands.
    QList<RibbonControl *> controls(int id) const;

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

signals:
    void execute(RibbonControl *control);
    void imagesChanged();
    // The tab pages were collapsed or shown again, or the bar was resized.
    void resized();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    RibbonControls *makeCollection();
    void rebuildApplicationMenu();
    void updateApplicationIcon();

    // Declared first: the collections below register here as they are made.
    QList<RibbonControls *> m_collections;
    QPointer<RibbonImageList> m_images;
    int m_applicationIconKey = 0;
    QToolButton *m_applicationButton;
    QMenu *m_menu;
    RibbonControls *m_applicationMenu;
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
    RibbonControls *m_tabRow;
    RibbonControls *m_quickAccess;
    QPointer<RibbonStatusBar> m_statusBar;
    bool m_collapsed = false;
};
