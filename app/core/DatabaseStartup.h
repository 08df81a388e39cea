#pragma once

class DataControl;
class QWidget;

// Opens the program's database for the sign-in window at start-up, and tells the user in
// Persian why it cannot be used: while another program holds the file it offers to try
// again; a database of the older encryption format is brought to the current one only with
// the user's consent; a file that lacks a table or a column of the layout, or refuses writes,
// is named with what is wrong.
namespace DatabaseStartup {

// True when `users` (a data control on Table_User) has read its rows from a database of the
// current layout; false after the user has been told why the program cannot go on.
bool open(QWidget *parent, DataControl &users);

} // namespace DatabaseStartup
