/*
 * Loads Qt's own Persian translation from Qt's translation folder and installs it only when the
 * load succeeds.
 */
#include "PersianTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

void InstallPersianTranslations()
{
    // Owned by the application object, so an installed translator lives as long as the
    // application.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(u"qtbase_fa"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
