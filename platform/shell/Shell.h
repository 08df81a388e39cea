#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Handing addresses and documents to the desktop. Only web, mail and telephone addresses
// are ever opened as links; documents and programs are opened by path, never through a
// command string.

// The address that Link() would open: an address without a scheme gets "http://"; an
// address with any scheme other than http, https, mailto or tel gives an invalid URL.
QUrl LinkUrl(const QString &address);
// Opens a web, mail or telephone address with the desktop's default program.
// Returns false when the address is refused or nothing could open it.
bool Link(const QString &address);

// "mailto:" + address with a subject and a body, each properly encoded.
QUrl MailUrl(const QString &address, const QString &subject, const QString &body);
bool OpenMail(const QString &address, const QString &subject, const QString &body);

// A "tel:" address for a stored number: blanks of every kind and reading-order marks removed,
// every digit form (Persian, Arabic-Indic) as a Latin digit.
QUrl TelUrl(const QString &number);

// Opens a local document (e.g. a PDF of the program folder) with its default program.
bool OpenDocument(const QString &filePath);
// Starts a program by its path with no arguments, without waiting.
bool StartProgram(const QString &programPath);
// Takes the place of StartProgram's real start (tests record the programs instead); an empty
// function brings the real start back.
using ProgramStarter = std::function<bool(const QString &programPath)>;
void SetProgramStarter(ProgramStarter starter);
