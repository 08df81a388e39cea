#pragma once

#include <QString>

// Appends one line to the text file `path` (made when missing): the password between double
// quotes, then a carriage return and a line feed, in UTF-8. The line is written whole or not
// at all: a failed write takes the file back to its former length. False, with the cause in
// *error, when the line was not saved.
bool AppendPasswordLine(const QString &path, const QString &password, QString *error = nullptr);
