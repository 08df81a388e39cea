#pragma once

#include <QString>

// Two folders, two owners. The program folder (the user's data folder) holds what belongs to
// the user: the database KVDB.mdb, the contact photos in images/ and the files Korvel writes
// for the user (rss.htm, dated side copies). The installation folder holds what ships and is
// read in place, so that an update reaches every user: programs, templates, style sheets,
// documents, the placeholder photo. In the portable layout the two are one folder.

// The program folder. By default the folder of the running program (a portable installation);
// the environment variable KORVEL_PROGRAM_FOLDER puts it elsewhere, e.g. into the user's data
// folder, so that rebuilding or replacing the installation never touches the user's data
// (each test case also gets a folder of its own this way).
QString ProgramFolder();
// A file of the program folder, e.g. ProgramFile(u"rss.htm").
QString ProgramFile(const QString &name);
// The database file KVDB.mdb of the program folder.
QString DatabaseFilePath();

// The folder of the running program, where the build or the installer put the programs and
// the shipped files. The environment variable KORVEL_INSTALLATION_FOLDER names another one
// (tests run from a folder of their own).
QString InstallationFolder();
// A program or shipped file of the installation, e.g. InstalledFile(u"rss.xsl").
QString InstalledFile(const QString &name);
// The shipped, empty database of an installation; a program folder's KVDB.mdb is made from it.
QString DatabaseTemplateName();

// Provides the program folder with its database: creates the folder and makes KVDB.mdb when
// there is none (from the installation's own KVDB.mdb when runs there left one, else from the
// template). An existing database is never replaced, and nothing else is copied: the shipped
// files are read from the installation. False, with a Persian message naming the file in
// *problem, when the database could not be provided.
bool SeedProgramFolder(QString *problem = nullptr);
// The same, from the installation folder `shipped` into the folder `target`.
bool SeedProgramFolder(const QString &shipped, const QString &target, QString *problem = nullptr);
