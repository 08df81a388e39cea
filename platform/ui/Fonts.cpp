#include "Fonts.h"

#include <QFont>
#include <QStringList>

using namespace Qt::StringLiterals;

void InstallFontSubstitutions()
{
    const QStringList persianFallbacks = {u"Noto Sans Arabic UI"_s, u"Noto Sans Arabic"_s, u"DejaVu Sans"_s};
    for (const QString &family :
         {u"IRANSansWeb(FaNum)"_s, u"b nazanin bold"_s, u"Tahoma"_s, u"MS Sans Serif"_s})
        QFont::insertSubstitutions(family, persianFallbacks);
}
