#include "contacts/ContactRecords.h"
#include "files/Leftovers.h"
#include "signin/Login.h"
#include "sites/Main_Page.h"
#include "ui/Fonts.h"
#include "ui/PersianTranslations.h"
#include "ui/ProgramStyle.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    InstallProgramStyle();
    InstallProgramFont();
    InstallPersianTranslations();

    // What a run cut off left of each family's own files; the sign-in settles it at the start.
    Leftovers::add(&ContactRecords::settleInterruptedSaves);

    Login login;
    login.setMainWindowFactory([] { return new Main_Page; });
    if (!login.Form_Load())
        return login.exitStatus();
    login.show();
    return app.exec();
}
