/*
 * A keyed set of typed values (32-bit and 16-bit integers, booleans, unsigned colours, strings,
 * fonts and pictures), kept in the order keys were first written, with a line-based text form.
 * Every lookup goes through indexOf's case-insensitive linear search, so a key written again in
 * other capitals keeps its first spelling and takes the new value. toText writes each entry as
 * "key = kind value" with a one-letter kind from ValueText, and fromText reads lines back through
 * ParseValue, skipping unreadable ones and optionally reporting them. Pictures are bounded by
 * canHoldPicture both when written and when parsed.
 */
#include "PropertyBag.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace Tulbutton {
namespace {

// Wraps the text in double quotes and puts a backslash before each quote and backslash inside it;
// a line feed is written as backslash and "n". For example, a"b becomes "a\"b", with the quotes
// around it.
QString Quote(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar ch : text) {
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        if (ch == u'\n')
            out += QStringLiteral("\\n");
        else
            out += ch;
    }
    return out + u'"';
}

// Undoes Quote. It refuses text that lacks the enclosing quotes or has an unescaped quote inside.
// A backslash before "n" gives a line feed, and a backslash before any other character gives that
// character.
std::optional<QString> Unquote(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return std::nullopt;
    QString out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        QChar ch = text.at(i);
        if (ch == u'\\') {
            // A backslash just before the closing quote would escape that quote, so the text is
            // refused.
            if (++i >= text.size() - 1)
                return std::nullopt;
            ch = text.at(i) == u'n' ? QChar(u'\n') : text.at(i);
        } else if (ch == u'"') {
            return std::nullopt;
        }
        out += ch;
    }
    return out;
}

QString PictureText(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("-");
    // Written with at most 8 bits a channel, so that reading it back never takes more than the
    // 32 bits a pixel that a set allows.
    const QImage written =
        image.depth() > 32
            ? image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
            : image;
    // The PNG is written into memory and then turned into base 64, so the result holds only
    // Latin-1 characters and no spaces.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    written.save(&buffer, "PNG");
    QString text = QString::fromLatin1(png.toBase64());
    // The file keeps no device pixel ratio: a high-resolution picture says its own after the pixels.
    if (image.devicePixelRatio() != 1.0)
        text += QStringLiteral(" @") +
                QString::number(image.devicePixelRatio(), 'g', QLocale::FloatingPointShortest);
    return text;
}

// A picture's text: the PNG in base 64, then, for a high-resolution picture, "@" and its device
// pixel ratio; text without the ratio is of a picture at 1x. The PNG is decoded only when the set
// can hold a picture of its size, and never with more memory than a set allows.
std::optional<QImage> ParsePicture(const QString &text)
{
    // One part is the PNG alone; two parts are the PNG and "@ratio". Any other count is refused.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    qreal ratio = 1.0;
    if (parts.size() == 2) {
        bool ok = false;
        // A second part that does not start with "@" leaves ok false, so it is refused. For
        // example, "… @2" gives a ratio of 2.
        ratio = parts.at(1).startsWith(u'@') ? parts.at(1).mid(1).toDouble(&ok) : 0.0;
        if (!ok)
            return std::nullopt;
    }
    QByteArray png = QByteArray::fromBase64(parts.at(0).toLatin1());
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The reader's limit is in megabytes, hence the shift of the byte limit by 20.
    reader.setAllocationLimit(int(PropertyBag::LargestPictureBytes >> 20));
    // The size comes from the PNG header before any decoding, so a picture too big to hold is
    // refused before memory is taken for it. The decoded size is checked again after the read.
    if (!PropertyBag::canHoldPicture(reader.size(), ratio))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || !PropertyBag::canHoldPicture(image.size(), ratio))
        return std::nullopt;
    image.setDevicePixelRatio(ratio);
    return image;
}

// Picks the kind letter from the variant's type, and any type not listed is written as an integer.
// A boolean is written as -1 or 0, and a colour as upper-case hex after "&H", so 255 becomes "c
// &HFF".
QString ValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QStringLiteral("b ") + (value.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    case QMetaType::Short:
        return QStringLiteral("w ") + QString::number(value.value<qint16>());
    case QMetaType::UInt:
        return QStringLiteral("c &H") + QString::number(value.toUInt(), 16).toUpper();
    case QMetaType::QString:
        return QStringLiteral("s ") + Quote(value.toString());
    case QMetaType::QFont:
        return QStringLiteral("f ") + Quote(value.value<QFont>().toString());
    case QMetaType::QImage:
        return QStringLiteral("p ") + PictureText(value.value<QImage>());
    default:
        return QStringLiteral("i ") + QString::number(value.toInt());
    }
}

// Reads the value text after the kind letter that ValueText wrote. A letter it does not know, or
// text that does not fit the kind, gives nullopt.
std::optional<QVariant> ParseValue(QChar kind, const QString &text)
{
    bool ok = false;
    switch (kind.unicode()) {
    case u'i': {
        const qint32 v = text.toInt(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case u'w': {
        const qint16 v = text.toShort(&ok);
        return ok ? std::optional<QVariant>(QVariant::fromValue(v)) : std::nullopt;
    }
    // Only the exact texts "-1" and "0" are accepted; "1" or "true" are refused.
    case u'b':
        if (text == QStringLiteral("-1") || text == QStringLiteral("0"))
            return QVariant(text == QStringLiteral("-1"));
        return std::nullopt;
    case u'c': {
        // The "&H" prefix is matched in any case, so "&hff" reads as 255.
        if (!text.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive))
            return std::nullopt;
        const quint32 v = text.mid(2).toUInt(&ok, 16);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case u's': {
        const auto s = Unquote(text);
        return s ? std::optional<QVariant>(*s) : std::nullopt;
    }
    case u'f': {
        const auto s = Unquote(text);
        QFont font;
        // The font text must both be quoted properly and be accepted by QFont::fromString.
        if (!s || !font.fromString(*s))
            return std::nullopt;
        return QVariant(font);
    }
    case u'p': {
        // "-" is what PictureText writes for no picture, and it reads back as a null image.
        if (text == QStringLiteral("-"))
            return QVariant(QImage());
        const auto image = ParsePicture(text);
        return image ? std::optional<QVariant>(*image) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Returns the index of the first entry whose key matches in any case, or -1 when there is none.
qsizetype PropertyBag::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool PropertyBag::canHoldPicture(const QSize &pixels, qreal ratio)
{
    // The ratio first: NaN fails every comparison.
    if (!(ratio >= 1 / LargestPictureRatio && ratio <= LargestPictureRatio))
        return false;
    // A picture with a zero or negative side, or a side longer than LargestPictureSide, is
    // refused.
    if (pixels.width() <= 0 || pixels.height() <= 0 || pixels.width() > LargestPictureSide ||
        pixels.height() > LargestPictureSide)
        return false;
    // The size is counted at 4 bytes a pixel in 64 bits, so a 1000×1000 picture counts 4,000,000
    // bytes and the product cannot overflow.
    return qint64(pixels.width()) * pixels.height() * 4 <= LargestPictureBytes;
}

// A null picture is always accepted.
bool PropertyBag::canHold(const QImage &picture)
{
    return picture.isNull() || canHoldPicture(picture.size(), picture.devicePixelRatio());
}

bool PropertyBag::canHold(const QPixmap &picture)
{
    return picture.isNull() || canHoldPicture(picture.size(), picture.devicePixelRatio());
}

// Refuses an image that canHold rejects and stores every other value as given. An existing key
// keeps its spelling and position, and only its value is replaced.
bool PropertyBag::write(const QString &key, const QVariant &value)
{
    if (value.typeId() == QMetaType::QImage && !canHold(value.value<QImage>()))
        return false;
    const qsizetype i = indexOf(key);
    if (i < 0)
        m_entries.append({key, value});
    else
        m_entries[i].second = value;
    return true;
}

bool PropertyBag::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

// Returns defaultValue when no key matches in any case.
QVariant PropertyBag::read(const QString &key, const QVariant &defaultValue) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? defaultValue : m_entries.at(i).second;
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto &[key, value] : m_entries)
        out.append(key);
    return out;
}

// Writes the two extents first and then every entry under its lower-case key, leaving out null
// pictures. An entry whose key lowers to "_extentx" or "_extenty" therefore replaces the extent
// just written.
PropertyBag PropertyBag::toHostForm(qint32 extentX, qint32 extentY) const
{
    PropertyBag host;
    host.write(QStringLiteral("_extentx"), extentX);
    host.write(QStringLiteral("_extenty"), extentY);
    for (const auto &[key, value] : m_entries) {
        if (value.typeId() == QMetaType::QImage && value.value<QImage>().isNull())
            continue;
        host.write(key.toLower(), value);
    }
    return host;
}

// Writes one line per entry, each ending in a line feed, in the order the entries were written.
QString PropertyBag::toText() const
{
    QString out;
    for (const auto &[key, value] : m_entries)
        out += key + QStringLiteral(" = ") + ValueText(value) + u'\n';
    return out;
}

PropertyBag PropertyBag::fromText(const QString &text, QStringList *dropped)
{
    static const QRegularExpression line(QStringLiteral("^\\s*([^=\\s]+)\\s*=\\s*([iwbcsfp]) (.*)$"));
    static const QRegularExpression keyOfLine(QStringLiteral("^\\s*([^=\\s]+)\\s*="));
    PropertyBag bag;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (lines.at(n).trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = line.match(lines.at(n));
        const std::optional<QVariant> value =
            m.hasMatch() ? ParseValue(m.captured(2).at(0), m.captured(3).trimmed()) : std::nullopt;
        if (value) {
            bag.write(m.captured(1), *value);
            continue;
        }
        if (dropped) {
            const QRegularExpressionMatch key = keyOfLine.match(lines.at(n));
            *dropped += key.hasMatch()
                            ? QStringLiteral("line %1 (%2) cannot be read").arg(n + 1).arg(key.captured(1))
                            : QStringLiteral("line %1 cannot be read").arg(n + 1);
        }
    }
    return bag;
}

// Equality compares the text forms, so the order of entries and the spelling of keys both count.
bool PropertyBag::operator==(const PropertyBag &other) const
{
    return toText() == other.toText();
}

} // namespace Tulbutton
