#include "ContactPhoto.h"

#include "ui/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr int JpegQuality = 90;

bool keptAsTyped(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || c == u' ';
}

// The name older versions gave the file, when it is a plain name inside the folder.
QString plainFilePathFor(const QString &mobile)
{
    if (mobile.isEmpty() || mobile.startsWith(u'.') || mobile.contains(u'/') || mobile.contains(u'\\') ||
        mobile.contains(u':') || mobile.contains(QChar(0)))
        return {};
    return QDir(ContactPhoto::folderPath()).filePath(mobile + u".jpg"_s);
}

QImage readFrom(QImageReader &reader)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    return picture;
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
            name += u'_' + QString::number(c.unicode(), 16);
    }
    return name + u".jpg"_s;
}

QString filePathFor(const QString &mobile)
{
    const QString name = fileNameFor(mobile);
    return name.isEmpty() ? QString() : QDir(folderPath()).filePath(name);
}

QImage readFile(const QString &path)
{
    QImageReader reader(path);
    return readFrom(reader);
}

QImage readBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return readFrom(reader);
}

QImage placeholder()
{
    return readFile(InstalledFile(u"images/none.jpg"_s));
}

QImage stored(const QString &mobile, const QByteArray &imageColumn)
{
    for (const QString &path : {filePathFor(mobile), plainFilePathFor(mobile)}) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const QImage picture = readFile(path);
        if (!picture.isNull())
            return picture;
    }
    return readBytes(imageColumn);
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
