#include "ContactPhoto.h"

#include "JpegIntegrity.h"
#include "files/ProgramFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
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

QImage readFrom(QIODevice *device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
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

QImage readBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || (LooksLikeJpeg(bytes) && !JpegIsIntact(bytes)))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    return readFrom(&buffer);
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

StoredPhoto stored(const QString &mobile, const std::optional<QByteArray> &imageColumn)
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
    for (const QString &name : {fileNameFor(mobile), plainName(mobile), earlierEscapedName(mobile)}) {
        QFile file(folder.filePath(name));
        if (name.isEmpty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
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
