#pragma once

#include <QByteArray>
#include <QString>

// Reads back the files that the program writes, through the standard tools (poppler's
// pdftotext and pdfinfo, unzip), so tests look at what another program would see.
namespace DocumentText {

// The text of a PDF file, page after page (pages separated by form feeds), with letters in
// their plain forms and without direction marks.
QString pdfText(const QString &pdfPath);
// The number of pages of a PDF file; -1 when it cannot be read.
int pdfPageCount(const QString &pdfPath);
// One member of a zip archive (such as "xl/worksheets/sheet1.xml" of a workbook); empty
// when the archive or the member cannot be read.
QByteArray zipMember(const QString &zipPath, const QString &member);

} // namespace DocumentText
