#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

void LoadCarriedFonts()
{
    static const bool loaded = [] {
        for (const QString &file :
             {u":/fonts/Vazirmatn-Regular.ttf"_s, u":/fonts/Vazirmatn-Bold.ttf"_s,
              u":/fonts/Vazirmatn-FD-Regular.ttf"_s, u":/fonts/Vazirmatn-FD-Bold.ttf"_s})
            QFontDatabase::addApplicationFont(file);
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace

QString PersianDigitsFamily()
{
    return u"Vazirmatn FD"_s;
}

QString PersianTextFamily()
{
    return u"Vazirmatn"_s;
}

void InstallFontSubstitutions()
{
    LoadCarriedFonts();
    // Should a carried font fail to load, the system's Persian fonts still draw the text.
    const QStringList systemFallbacks = {u"Noto Sans Arabic UI"_s, u"Noto Sans Arabic"_s, u"DejaVu Sans"_s};
    QFont::insertSubstitutions(u"IRANSansWeb(FaNum)"_s, QStringList{PersianDigitsFamily()} + systemFallbacks);
    for (const QString &family :
         {u"b nazanin bold"_s, u"b nazanin"_s, u"Tahoma"_s, u"MS Sans Serif"_s, u"Arial"_s})
        QFont::insertSubstitutions(family, QStringList{PersianTextFamily()} + systemFallbacks);
}
