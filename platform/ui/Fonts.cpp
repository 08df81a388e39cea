#include "Fonts.h"

#include "ReadingOrder.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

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

QString StoredDigitsFamily()
{
    // The carried face without "FD" has the same letters as the list font and keeps Latin digits.
    return PersianTextFamily();
}

void InstallFontSubstitutions()
{
    LoadCarriedFonts();
    // Should a carried font fail to load, the system's Persian fonts still draw the text.
    const QStringList systemFallbacks = {u"Noto Sans Arabic UI"_s, u"Noto Sans Arabic"_s, u"DejaVu Sans"_s};
    // "FaNum" and the Nazanin faces draw Persian digits; Tahoma, MS Sans Serif and Arial (the
    // reports' own font) Latin ones.
    for (const QString &family : {u"IRANSansWeb(FaNum)"_s, u"b nazanin bold"_s, u"b nazanin"_s})
        QFont::insertSubstitutions(family, QStringList{PersianDigitsFamily()} + systemFallbacks);
    for (const QString &family : {u"Tahoma"_s, u"MS Sans Serif"_s, u"Arial"_s})
        QFont::insertSubstitutions(family, QStringList{PersianTextFamily()} + systemFallbacks);
    QFont::insertSubstitutions(StoredDigitsFamily(), systemFallbacks);
}

void InstallProgramFont()
{
    InstallFontSubstitutions();
    QApplication::setFont(PersianDigitsFont());
    QApplication::setFont(WithStoredDigits(PersianDigitsFont()), "QFileDialog");
}

QFont PersianDigitsFont(int pointSize)
{
    return QFont(u"IRANSansWeb(FaNum)"_s, pointSize);
}

QFont NamedFont(const QString &family, int pointSize)
{
    QFont font(family, pointSize);
    if (family.contains(u"bold"_s, Qt::CaseInsensitive))
        font.setBold(true);
    return font;
}

QFont WithStoredDigits(const QFont &font)
{
    QFont shown = font;
    shown.setFamilies({StoredDigitsFamily()});
    return shown;
}

void ShowStoredDigits(QWidget *widget)
{
    // Only the family is set, so size and weight keep following the window's font.
    QFont family;
    family.setFamilies({StoredDigitsFamily()});
    widget->setFont(family);
}

QString RichTextWithStoredDigits(const QString &text)
{
    const QString valueStart = u"<span style=\"font-family:'"_s + StoredDigitsFamily() + u"'\">"_s;
    QString html;
    for (const QString &line : text.split(u'\n')) {
        QString shown;
        qsizetype from = 0;
        for (qsizetype start = line.indexOf(LeftToRightRunStart); start >= 0;
             start = line.indexOf(LeftToRightRunStart, from)) {
            qsizetype end = line.indexOf(RunEnd, start);
            end = end < 0 ? line.size() : end + 1;
            shown += line.mid(from, start - from).toHtmlEscaped() + valueStart +
                     line.mid(start, end - start).toHtmlEscaped() + u"</span>"_s;
            from = end;
        }
        shown += line.mid(from).toHtmlEscaped();
        html += u"<div style=\"white-space:pre-wrap\">"_s + shown + u"</div>"_s;
    }
    return html;
}

void ShowLeftToRightValue(QWidget *widget)
{
    widget->setLayoutDirection(Qt::LeftToRight);
    ShowStoredDigits(widget);
}
