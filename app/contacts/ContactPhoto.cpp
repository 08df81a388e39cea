#include "ContactPhoto.h"

#include "WholePicture.h"
#include "files/ProgramFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int JpegQuality = 90;
const QString Extension = u".jpg"_s;

bool keptAsTyped(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || c == u' ';
}

// The name the program gave the file before: '_' and the code in as many hexadecimal digits
// as it needs, which two numbers could share ("x0" and U+0780 both gave "_780").
QString earlierEscapedName(const QString &mobile)
{
    QString name;
    for (const QChar c : mobile)
        name += keptAsTyped(c) ? QString(c) : u'_' + QString::number(c.unicode(), 16);
    return name + Extension;
}

// The name older versions gave the file: the number as typed, when that is a plain name
// inside the folder.
QString plainName(const QString &mobile)
{
    if (mobile.startsWith(u'.') || mobile.contains(u'/') || mobile.contains(u'\\') || mobile.contains(u':') ||
        mobile.contains(QChar(0)))
        return {};
    return mobile + Extension;
}

// Every number that the earlier escape turns into `base`: kept characters as they are, '_'
// and one to four hexadecimal digits (no leading zero) as one escaped character. False when
// there are more than `room` of them, or finding them would take too long.
bool earlierReadings(const QString &base, qsizetype at, QString &number, QStringList &readings, int room,
                     int &steps)
{
    if (++steps > 10000)
        return false;
    if (at == base.size()) {
        if (earlierEscapedName(number) == base + Extension)
            readings << number;
        return readings.size() <= room;
    }
    const QChar c = base.at(at);
    if (keptAsTyped(c)) {
        number += c;
        const bool fits = earlierReadings(base, at + 1, number, readings, room, steps);
        number.chop(1);
        return fits;
    }
    if (c != u'_')
        return true; // no number gives this
    uint code = 0;
    for (qsizetype digits = 1; digits <= 4 && at + digits < base.size(); ++digits) {
        const char16_t digit = base.at(at + digits).unicode();
        int value = -1;
        if (digit >= u'0' && digit <= u'9')
            value = digit - u'0';
        else if (digit >= u'a' && digit <= u'f')
            value = digit - u'a' + 10;
        if (value < 0 || (digits > 1 && code == 0))
            break; // the escape wrote no leading zero
        code = code * 16 + uint(value);
        if (keptAsTyped(QChar(char16_t(code))))
            continue; // such a character was never escaped
        number += QChar(char16_t(code));
        const bool fits = earlierReadings(base, at + digits + 1, number, readings, room, steps);
        number.chop(1);
        if (!fits)
            return false;
    }
    return true;
}

// The one number that today's escape turns into `base`, if any.
std::optional<QString> escapedReading(const QString &base)
{
    QString number;
    for (qsizetype at = 0; at < base.size(); ++at) {
        if (keptAsTyped(base.at(at))) {
            number += base.at(at);
            continue;
        }
        bool isHex = false;
        const uint code = base.mid(at + 1, 4).toUInt(&isHex, 16);
        if (base.at(at) != u'_' || at + 4 >= base.size() || !isHex)
            return std::nullopt;
        number += QChar(char16_t(code));
        at += 4;
    }
    return number;
}

} // namespace

namespace ContactPhoto {

QString folderPath()
{
    return ProgramFile(u"images"_s);
}

QString fileNameFor(const QString &mobile)
{
    if (mobile.isEmpty())
        return {};
    QString name;
    for (const QChar c : mobile) {
        if (keptAsTyped(c))
            name += c;
        else
            name += u'_' + u"%1"_s.arg(c.unicode(), 4, 16, QLatin1Char('0'));
        if (name.size() > LongestEscapedName) {
            const QByteArray hash = QCryptographicHash::hash(mobile.toUtf8(), QCryptographicHash::Sha256);
            return u"hash-"_s + QString::fromLatin1(hash.toHex()) + Extension;
        }
    }
    return name + Extension;
}

bool isFileNameOfANumber(const QString &name)
{
    static const QRegularExpression given(u"\\A(?:(?:[\\p{Nd}+\\- ]|_[0-9a-f]{4})+|hash-[0-9a-f]{64})"_s +
                                          QRegularExpression::escape(Extension) + u"\\z"_s);
    return given.match(name).hasMatch();
}

QString filePathFor(const QString &mobile)
{
    const QString name = fileNameFor(mobile);
    return name.isEmpty() ? QString() : QDir(folderPath()).filePath(name);
}

QStringList namesReadFor(const QString &mobile)
{
    QStringList names;
    for (const QString &name : {fileNameFor(mobile), plainName(mobile), earlierEscapedName(mobile)}) {
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

std::optional<QStringList> mobilesNaming(const QString &fileName)
{
    constexpr int MostReadings = 64;
    if (!fileName.endsWith(Extension))
        return QStringList();
    const QString base = fileName.chopped(Extension.size());
    QStringList readings;
    QString number;
    int steps = 0;
    if (!earlierReadings(base, 0, number, readings, MostReadings, steps))
        return std::nullopt;
    QStringList candidates = {base};
    if (const std::optional<QString> escaped = escapedReading(base))
        candidates << *escaped;
    candidates += readings;
    // Only the numbers that give the name again: every reading that another rule would write
    // otherwise drops out here.
    QStringList mobiles;
    for (const QString &mobile : std::as_const(candidates)) {
        if (!mobiles.contains(mobile) && namesReadFor(mobile).contains(fileName))
            mobiles << mobile;
    }
    return mobiles;
}

QImage readBytes(const QByteArray &bytes)
{
    return ReadWholePicture(bytes);
}

QImage readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readBytes(file.readAll());
}

QImage placeholder()
{
    return readFile(InstalledFile(u"images/none.jpg"_s));
}

StoredPhoto stored(const QString &mobile, const std::optional<QByteArray> &imageColumn,
                   const std::function<bool(const QString &fileName)> &isOwnFile)
{
    if (imageColumn) {
        const QImage own = readBytes(*imageColumn);
        if (!own.isNull() || imageColumn->isEmpty())
            return {*imageColumn, own};
    }
    // Older data: the file of the contact's number, the most exact name first. Bytes of the
    // column that are no picture stay as they were when no file has the photo either.
    const StoredPhoto none{imageColumn.value_or(QByteArray()), {}};
    if (mobile.isEmpty())
        return none;
    const QDir folder(folderPath());
    for (const QString &name : namesReadFor(mobile)) {
        QFile file(folder.filePath(name));
        if (!QFileInfo(file).isFile() || !isOwnFile(name) || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QImage picture = readBytes(bytes);
        if (!picture.isNull())
            return {bytes, picture};
    }
    return none;
}

QByteArray jpegBytes(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QImage scaled = picture;
    if (qMax(picture.width(), picture.height()) > LongestSide)
        scaled = picture.scaled(LongestSide, LongestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: what was see-through shows as white, as on a page.
    QImage flat(scaled.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, scaled);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(flat))
        return {};
    return bytes;
}

} // namespace ContactPhoto
