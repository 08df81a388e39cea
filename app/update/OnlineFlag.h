#pragma once

#include <QString>

// The main window's hidden online flag `Main_Page.Label1` as it reads now: "True" or
// "False"; the empty text when no main window is open.
QString MainWindowOnlineFlag();
