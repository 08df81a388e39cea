#pragma once

#include <QString>

// Quotes a table or column name that the program itself fixed ("Group" and "User" are
// SQL words, so every name is quoted).
QString quotedSqlName(const QString &name);
// True for names made only of letters, digits and underscores.
bool isPlainSqlName(const QString &name);
