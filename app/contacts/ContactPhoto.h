#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Contact photos: one JPEG file per contact in the program folder's `images` folder, named
// after the contact's mobile number, and the same JPEG bytes in the contact's `Image` column
// so that a photo survives a backup restored without the folder.
namespace ContactPhoto {

// Photos are stored at most this many pixels on their long side.
inline constexpr int LongestSide = 1024;

// The program folder's `images` folder.
QString folderPath();
// The photo file's name for a trimmed mobile number: digits, '+', '-' and blanks are kept,
// every other character becomes '_' and its hexadecimal code, so that the name never leaves
// the folder and two numbers never share a name. Empty when the number is empty: such a
// contact keeps its photo in the database only.
QString fileNameFor(const QString &mobile);
// folderPath() + fileNameFor(mobile), or empty.
QString filePathFor(const QString &mobile);

// A picture read from a file or from stored bytes; the format is told by the content, the
// camera's orientation is applied. A null image when it is no picture or is damaged.
QImage readFile(const QString &path);
QImage readBytes(const QByteArray &bytes);

// The placeholder `images/none.jpg` of the installation (a null image when missing).
QImage placeholder();

// What a contact shows: its photo file (under the safe name, or under the plain number as
// older versions wrote it), else the photo stored in its `Image` column, else a null image.
QImage stored(const QString &mobile, const QByteArray &imageColumn);

// The picture as it is stored: scaled down to LongestSide, transparency laid on white, JPEG.
QByteArray jpegBytes(const QImage &picture);

} // namespace ContactPhoto
