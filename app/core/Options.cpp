/*
 * Describes the settings form's options, each a row of Table indexed by Id, and reads their stored
 * values from the settings under one application name and section. storedState() turns the stored
 * text into a state, falling back to the row's design state. The helpers below read option states
 * and export column states through it.
 */
#include "Options.h"

#include "settings/SettingsStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace Options {

const std::array<Option, Count> Table = {{
    {u"quick", u"Check_Quick", u"نمايش منوي دسترسي سريع", Kind::Check, 1, true},
    {u"update", u"Check_Update", u"بررسي اتوماتيک نسخه جديد", Kind::Check, 1, false},
    {u"hide", u"Check_Hide", u"عدم نمايش فيلدهاي فيسبوک، توئيتر، لينکدين و rss در مشخصات سايت", Kind::Check,
     0, true},
    {u"addexcel", u"Text1", u": مسير", Kind::Path, 0, true},
    {u"runexcel", u"Check_Run", u"اجرا شدن فايل اکسل بعد از خروجي گرفتن", Kind::Check, 1, true},
    {u"ID", u"Check0", u"شماره (ID)", Kind::Check, 0, true},
    {u"Onvan", u"Check1", u"عنوان", Kind::Check, 1, false},
    {u"Address", u"Check2", u"آدرس", Kind::Check, 1, false},
    {u"Mozoo", u"Check3", u"موضوع", Kind::Check, 1, false},
    {u"Email", u"Check4", u"ايميل", Kind::Check, 1, true},
    {u"Modir", u"Check5", u"مدير", Kind::Check, 1, true},
    {u"Mobile", u"Check6", u"تلفن", Kind::Check, 1, true},
    {u"User", u"Check7", u"نام کاربري", Kind::Check, 0, true},
    {u"Pass", u"Check8", u"رمز عبور", Kind::Check, 0, true},
    {u"Telegram", u"Check9", u"تلگرام", Kind::Check, 0, true},
    {u"Instagram", u"Check10", u"اينستاگرام", Kind::Check, 0, true},
    {u"Facebook", u"Check11", u"فيسبوک", Kind::Check, 0, true},
    {u"Twitter", u"Check12", u"توئيتر", Kind::Check, 0, true},
    {u"Linkedin", u"Check13", u"لينکدين", Kind::Check, 0, true},
    {u"Rss", u"Check14", u"آر اس اس", Kind::Check, 0, true},
    {u"Tozihat", u"Check15", u"توضيحات", Kind::Check, 0, true},
}};

QString application()
{
    return u"kvsf"_s;
}

QString section()
{
    return u"SettingForm"_s;
}

QString key(Id id)
{
    return QString::fromUtf16(Table.at(size_t(id)).key);
}

int storedState(Id id)
{
    bool number = false;
    const int state = ReadSetting(application(), section(), key(id)).trimmed().toInt(&number);
    // After trimming blanks, only 0, 1 or 2 counts. A stored " 1 " gives 1, while an empty, "5" or
    // "yes" value gives the table's design state.
    if (number && state >= 0 && state <= 2)
        return state;
    return Table.at(size_t(id)).designState;
}

QString storedPath()
{
    return ReadSetting(application(), section(), key(AddExcel));
}

QString defaultExportPath()
{
#ifdef Q_OS_WIN
    return u"C:\\Korvel-List.xlsx"_s;
#else
    return exportPathInFolder(QDir::homePath());
#endif
}

QString exportPathInFolder(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    const QString separator = QDir::separator();
    // A separator is added only when it is missing. "/home/u" becomes "/home/u/Korvel-List.xlsx",
    // while "C:\" keeps its own separator.
    const QString base = native.endsWith(separator) ? native : native + separator;
    return base + u"Korvel-List.xlsx"_s;
}

bool showQuickBox()
{
    // Any state but 0 counts as on, so 2 does too.
    return storedState(Quick) != 0;
}

bool hideExtraSiteFields()
{
    return storedState(Hide) != 0;
}

bool openExportedFile()
{
    return storedState(RunExcel) != 0;
}

QString exportPath()
{
    const QString stored = storedPath();
    return stored.isEmpty() ? defaultExportPath() : stored;
}

bool columnShown(int column)
{
    // Columns 1 to 3 are always shown, whatever is stored. Column numbers count from ColumnID, so
    // column 0 reads ColumnID's own option, and any column outside 0 to ColumnTozihat - ColumnID
    // is hidden.
    if (column >= 1 && column <= 3)
        return true;
    if (column < 0 || column > ColumnTozihat - ColumnID)
        return false;
    return storedState(Id(ColumnID + column)) != 0;
}

} // namespace Options
