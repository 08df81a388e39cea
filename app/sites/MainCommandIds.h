#pragma once

// The command ids of the main window's ribbon: the vocabulary between the ribbon, its
// commands and the list's pop-up menu.
namespace MainCommand {
enum : int
{
    NewSite = 1,
    EditSite = 2,
    DeleteSite = 3,
    ShowAddress = 4,
    SendIntroduction = 5,
    CallSite = 6,
    PrintSite = 7,
    PrintList = 8,
    ExportList = 9,
    PhoneBook = 10,
    NewsFeeds = 11,
    ChangePassword = 12,
    Categories = 13,
    Options = 14,
    Backup = 15,
    Restore = 16,
    About = 17,
    WebSite = 18,
    Exit = 808,
    Minimize = 809,
    AdvertOrder = 900,
};
// The picture of the application button.
constexpr int ApplicationIcon = 807;
} // namespace MainCommand
