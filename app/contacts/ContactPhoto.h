#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Contact photos. A contact's own `Image` column holds its photo's bytes (JPEG for a photo
// chosen here), and that column is the truth: an empty value means the contact has no photo.
// The program folder's `images` folder holds a copy of each photo, in a file named after the
// contact's mobile number; that file is read only for rows of older data, whose `Image` is
// Null or holds no picture, and only while no other contact has a number that names the same
// file. Two contacts may share a mobile number, and so a file, but never a photo: a file that
// another contact's number names is neither read nor written for a contact (see
// ContactRecords).
namespace ContactPhoto {

// Photos are stored at most this many pixels on their long side.
inline constexpr int LongestSide = 1024;
// The longest file name (before ".jpg") made from a number; a longer one becomes a hash.
inline constexpr int LongestEscapedName = 100;

// The program folder's `images` folder.
QString folderPath();
// The photo file's name for a trimmed mobile number: digits, '+', '-' and blanks are kept,
// every other UTF-16 unit becomes '_' and four hexadecimal digits, so that the name never
// leaves the folder and two numbers never share a name. A number whose name would be longer
// than LongestEscapedName is named "hash-" and the SHA-256 of the number instead, which no
// escaped name can equal. Empty when the number is empty: such a contact keeps its photo in
// the database only.
QString fileNameFor(const QString &mobile);
// Whether `name` is one that fileNameFor() gives (and so a photo file of the program's own).
bool isFileNameOfANumber(const QString &name);
// folderPath() + fileNameFor(mobile), or empty.
QString filePathFor(const QString &mobile);
// The names of the files a contact of older data with `mobile` may have its photo in, the
// most exact first: fileNameFor(mobile), the number as typed (as older versions wrote it),
// and the name an earlier escape gave it.
QStringList namesReadFor(const QString &mobile);
// Every mobile number whose namesReadFor() holds `fileName`; nullopt when they are too many to
// list (a name of many escaped characters that can be read in many ways).
std::optional<QStringList> mobilesNaming(const QString &fileName);

// A picture read from a file or from stored bytes; the format is told by the content, the
// camera's orientation is applied. A null image when it is no picture, is damaged, or is cut
// short (see ReadWholePicture).
QImage readFile(const QString &path);
QImage readBytes(const QByteArray &bytes);

// The placeholder `images/none.jpg` of the installation (a null image when missing). It is
// shown for a contact without a photo and never stored for one.
QImage placeholder();

// A contact's photo as stored: the bytes exactly as kept, and the picture they hold.
struct StoredPhoto
{
    QByteArray bytes;
    QImage picture; // null when there is no photo, or its bytes are no picture
};

// What a contact has: the photo of its `Image` column (`imageColumn`, nullopt when Null), or
// none when that is empty; for older data, the first picture among the files of
// namesReadFor(mobile) that `isOwnFile` grants the contact; else none, the column's bytes kept
// as they are.
StoredPhoto stored(const QString &mobile, const std::optional<QByteArray> &imageColumn,
                   const std::function<bool(const QString &fileName)> &isOwnFile);

// The picture as it is stored: scaled down to LongestSide, transparency laid on white, JPEG.
QByteArray jpegBytes(const QImage &picture);

} // namespace ContactPhoto
