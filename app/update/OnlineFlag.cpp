#include "OnlineFlag.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

// Looks among the top-level windows for one named Main_Page and reads its Label1 text. The first
// such window that has the label decides.
QString MainWindowOnlineFlag()
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (window->objectName() != u"Main_Page"_s)
            continue;
        if (const auto *flag = window->findChild<QLabel *>(u"Label1"_s))
            return flag->text();
    }
    return {};
}
