#pragma once

#include <QString>

// Whether the file at `path` lets the user write it, by its own permissions as the user stands
// to it (its owner, a member of its group, or anyone else). An administrator's power to write
// anything does not count: a file marked read-only stays read-only for Korvel. True for a
// path where no file is.
bool UserMayWrite(const QString &path);

// Why the file at `path` may not be replaced: it is marked read-only for the user
// (UserMayWrite). Empty when it may be, or when no file is there.
QString ReadOnlyFileCause(const QString &path);
