/*
 * Returns the style sheets for the ribbon bar and its status bar. Rules pick widgets by the object
 * names the ribbon classes set, such as RibbonBar, RibbonTabRow and RibbonIndicator. They also
 * pick every tab and tool button under the bar by widget class.
 */
#include "RibbonStyle.h"

using namespace Qt::StringLiterals;

QString RibbonStyleSheet()
{
    // The id rules for the application button are more specific than the general QToolButton rule,
    // so they win for that button, and its menu arrow is hidden.
    return uR"(
#RibbonBar { background: #f3f5f8; border-bottom: 1px solid #d0d6de; }
#RibbonTabRow { background: #f3f5f8; }
#RibbonPages { background: #fcfdfe; border-top: 1px solid #d0d6de; border-bottom: 1px solid #d0d6de; }
#RibbonApplicationButton { background: #1e66b0; color: white; border: none; border-radius: 3px; padding: 3px 12px; }
#RibbonApplicationButton:hover { background: #2a79c9; }
#RibbonApplicationButton:pressed { background: #17528f; }
#RibbonApplicationButton::menu-indicator { image: none; width: 0px; }
QTabBar::tab { background: transparent; color: #2b3440; padding: 4px 16px; border: 1px solid transparent;
               border-top-left-radius: 3px; border-top-right-radius: 3px; margin-bottom: -1px; }
QTabBar::tab:hover { color: #1e66b0; }
QTabBar::tab:selected { background: #fcfdfe; color: #1e66b0; border-color: #d0d6de; border-bottom-color: #fcfdfe; }
#RibbonGroupCaption { color: #5d6875; }
#RibbonSeparator { color: #dde2e8; }
QToolButton { color: #1f2833; border: 1px solid transparent; border-radius: 3px; padding: 1px 2px; }
QToolButton:hover { background: #e1edf9; border-color: #a9c9ea; }
QToolButton:pressed { background: #c7ddf3; border-color: #84b1df; }
)"_s;
}

QString RibbonStatusBarStyleSheet()
{
    // The disabled rule greys the indicators that refreshIndicators switches off.
    return uR"(
#RibbonStatusBar { background: #eef1f5; border-top: 1px solid #d0d6de; color: #2b3440; }
#RibbonStatusBar::item { border: none; }
#RibbonIndicator { color: #2b3440; padding: 0px 6px; min-width: 34px; }
#RibbonIndicator:disabled { color: #a3acb7; }
)"_s;
}
