/*
 * Gives typed reads from a PropertyBag. Each accessor names the QMetaType ids it accepts; when a
 * key is missing, it returns the default. When a key is present with another type, it records the
 * key in m_dropped under the bag's spelling and returns the default. Some accessors also accept a
 * neighbouring type (an int for a short, an int for a colour, a pixmap for a picture). They drop a
 * short that does not fit in 16 bits and a picture the bag could not hold.
 */
#include "StoredValues.h"

#include <QImage>

#include <limits>

namespace Tulbutton {

// The kinds are tried in the order given, and the value is returned unchanged in its stored type.
std::optional<QVariant> StoredValues::value(const char *key, std::initializer_list<int> kinds)
{
    const QString name = QString::fromLatin1(key);
    if (!m_bag.contains(name))
        return std::nullopt;
    const QVariant v = m_bag.read(name, QVariant());
    for (const int kind : kinds)
        if (v.typeId() == kind)
            return v;
    drop(key);
    return std::nullopt;
}

void StoredValues::drop(const char *key)
{
    const QString name = QString::fromLatin1(key);
    // The key as the set spells it.
    for (const QString &stored : m_bag.keys())
        if (stored.compare(name, Qt::CaseInsensitive) == 0) {
            // Bag keys are unique in any case, so the first match is the only one. A key absent
            // from the bag adds nothing.
            m_dropped += stored;
            return;
        }
}

qint32 StoredValues::integer(const char *key, qint32 defaultValue)
{
    const auto v = value(key, {QMetaType::Int, QMetaType::Short});
    return v ? v->toInt() : defaultValue;
}

qint16 StoredValues::shortInteger(const char *key, qint16 defaultValue)
{
    const auto v = value(key, {QMetaType::Short, QMetaType::Int});
    if (!v)
        return defaultValue;
    const int n = v->toInt();
    // A stored int such as 40000 does not fit in a short, so it is dropped and the default is
    // returned.
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) {
        drop(key);
        return defaultValue;
    }
    return qint16(n);
}

bool StoredValues::boolean(const char *key, bool defaultValue)
{
    const auto v = value(key, {QMetaType::Bool});
    return v ? v->toBool() : defaultValue;
}

OleColor StoredValues::colour(const char *key, OleColor defaultValue)
{
    const auto v = value(key, {QMetaType::UInt, QMetaType::Int});
    if (!v)
        return defaultValue;
    // A colour stored as a signed int is converted through OleColor from the int, and an unsigned
    // one is returned as it is.
    return v->typeId() == QMetaType::Int ? OleColor(v->toInt()) : v->toUInt();
}

QString StoredValues::text(const char *key, const QString &defaultValue)
{
    const auto v = value(key, {QMetaType::QString});
    return v ? v->toString() : defaultValue;
}

QFont StoredValues::font(const char *key, const QFont &defaultValue)
{
    const auto v = value(key, {QMetaType::QFont});
    return v ? v->value<QFont>() : defaultValue;
}

// A null stored image gives an empty pixmap without being dropped. A picture that canHold rejects
// is dropped.
QPixmap StoredValues::picture(const char *key)
{
    const auto v = value(key, {QMetaType::QImage, QMetaType::QPixmap});
    if (!v)
        return {};
    if (v->typeId() == QMetaType::QPixmap) {
        const QPixmap pixmap = v->value<QPixmap>();
        if (PropertyBag::canHold(pixmap))
            return pixmap;
    } else {
        const QImage image = v->value<QImage>();
        if (PropertyBag::canHold(image))
            return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    drop(key);
    return {};
}

} // namespace Tulbutton
