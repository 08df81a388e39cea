#pragma once

#include "OstrelTypes.h"
#include "PropertyBag.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace Tulbutton {

// Reads the control's keys from a stored property set by the kind each one holds. A value of
// another kind (a number where a font belongs, a string where a Boolean does) and a picture that a
// set cannot hold are dropped as if the key were missing: the default is taken and the key noted.
class StoredValues
{
public:
    explicit StoredValues(const PropertyBag &bag) : m_bag(bag) {}

    // 32-bit integers, taking 16-bit ones too.
    qint32 integer(const char *key, qint32 defaultValue);
    // 16-bit integers, taking 32-bit ones within their range.
    qint16 shortInteger(const char *key, qint16 defaultValue);
    bool boolean(const char *key, bool defaultValue);
    // OLE colours, taking 32-bit integers by their bits.
    OleColor colour(const char *key, OleColor defaultValue);
    QString text(const char *key, const QString &defaultValue);
    QFont font(const char *key, const QFont &defaultValue);
    // A picture, none when the key is missing.
    QPixmap picture(const char *key);

    // The keys whose values were dropped, as the set names them.
    const QStringList &dropped() const { return m_dropped; }

private:
    // The value when the key is there with one of `kinds`; otherwise nothing (a value of another
    // kind is noted as dropped).
    std::optional<QVariant> value(const char *key, std::initializer_list<int> kinds);
    void drop(const char *key);

    const PropertyBag &m_bag;
    QStringList m_dropped;
};

} // namespace Tulbutton
