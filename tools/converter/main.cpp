/*
 * Starts the converter: sets the application name and left-to-right direction, installs font
 * substitutions, starts the hold probe when asked, then shows the start window centred on its
 * screen.
 */
#include "Main.h"
#include "threads/HoldProbe.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVDC"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    InstallFontSubstitutions();
    HoldProbe::startIfAsked(&app);

    Main window;
    window.adjustSize();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           window.screen()->availableGeometry()));
    window.show();
    return app.exec();
}
