#pragma once

#include <QString>
#include <array>

// The program's options (application "kvsf", section "SettingForm"): one table of keys with
// their controls in the options dialog and their design states. Windows read the options
// through the typed accessors below, which always give what the store holds, with the
// design state for a missing or unusable value.
namespace Options {

enum Id : int
{
    Quick,
    Update,
    Hide,
    AddExcel,
    RunExcel,
    ColumnID, // ColumnID + n governs column n of the website list
    ColumnOnvan,
    ColumnAddress,
    ColumnMozoo,
    ColumnEmail,
    ColumnModir,
    ColumnMobile,
    ColumnUser,
    ColumnPass,
    ColumnTelegram,
    ColumnInstagram,
    ColumnFacebook,
    ColumnTwitter,
    ColumnLinkedin,
    ColumnRss,
    ColumnTozihat,
    Count
};

enum class Kind
{
    Check,
    Path
};

struct Option
{
    const char16_t *key;
    const char16_t *control; // object name in the options dialog
    const char16_t *caption;
    Kind kind;
    int designState; // 0 clear, 1 ticked (check options)
    bool enabled;    // whether the user can change it in the dialog
};

// In the order in which the dialog reads and writes them.
extern const std::array<Option, Count> Table;

QString application();
QString section();
QString key(Id id);

// The stored state 0, 1 or 2 (grey) of a check option; the design state when the stored
// text is missing, empty, not a number or another number.
int storedState(Id id);
// The stored text of the path option, unchanged (empty when missing).
QString storedPath();
// "C:\Korvel-List.xlsx" on Windows; the same file name in the home folder elsewhere.
QString defaultExportPath();
// The export path a folder choice gives: the folder and the file name of the default path.
QString exportPathInFolder(const QString &folder);

// The options in force.
bool showQuickBox();
bool hideExtraSiteFields();
bool openExportedFile();
QString exportPath();
// Whether the website list shows column `column` (0 to 15); columns 1 to 3 always.
bool columnShown(int column);

} // namespace Options
