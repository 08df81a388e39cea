#pragma once

#include <QString>

// The program folder: where Korvel finds its database and the files that ship with it, and
// where it writes. By default the folder of the running program (a portable installation);
// the environment variable KORVEL_PROGRAM_FOLDER puts it elsewhere, e.g. into the user's data
// folder, so that rebuilding or replacing the installation never touches the user's data
// (each test case also gets its own copy of the shipped folder this way).
QString ProgramFolder();
// A file of the program folder, e.g. ProgramFile(u"farsi.pdf").
QString ProgramFile(const QString &name);
// The database file KVDB.mdb of the program folder.
QString DatabaseFilePath();

// The folder of the running program, where the build or the installer put the programs and
// the pristine shipped files.
QString InstallationFolder();
// A program or pristine file of the installation, e.g. InstalledFile(u"KVDC").
QString InstalledFile(const QString &name);
// The shipped, empty database of an installation; a program folder's KVDB.mdb is made from it.
QString DatabaseTemplateName();

// Provides the program folder with what shipped: creates the folder, makes KVDB.mdb when there
// is none (from the installation's own KVDB.mdb when runs there left one, else from the
// template), and copies every other shipped file the folder lacks. A file
// that exists is never replaced (the database above all); programs and libraries are not
// copied. False, with a Persian message naming the file in *problem, when the database (or a
// shipped file) could not be provided.
bool SeedProgramFolder(QString *problem = nullptr);
// The same, from the installation folder `shipped` into the folder `target`.
bool SeedProgramFolder(const QString &shipped, const QString &target, QString *problem = nullptr);
