#pragma once

#include <QString>

// The folder of the running program, where everything that ships with it lives. The
// environment variable KORVEL_PROGRAM_FOLDER takes its place (each test case gets its own
// copy of the shipped folder).
QString ProgramFolder();
// A file of the program folder, e.g. ProgramFile(u"farsi.pdf").
QString ProgramFile(const QString &name);
// The database file KVDB.mdb of the program folder.
QString DatabaseFilePath();
