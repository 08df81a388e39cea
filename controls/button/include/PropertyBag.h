#pragma once

#include "TulbuttonExport.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace Tulbutton {

// The stored property set of one control instance in a window design: an ordered list of keys with
// typed values. Keys are found without regard to letter case. Values are 32-bit integers, 16-bit
// integers, Booleans, strings, colours (32-bit, unsigned), fonts (QFont) and pictures (QImage).
//
// Text form, one key a line: `key = <kind> <value>` with kind i (32-bit), w (16-bit), b (Boolean,
// -1 or 0), c (colour, &H followed by hexadecimal digits), s (quoted string, \" \\ \n escapes),
// f (quoted QFont description) and p (PNG picture in base 64, followed for a high-resolution picture
// by " @" and its device pixel ratio from 1/16 to 16, e.g. "@2"; or "-" for no picture).
class TULBUTTON_EXPORT PropertyBag
{
public:
    // Adds the key at the end, or replaces the value of a key already present (any letter case).
    void write(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    // The stored value, or `defaultValue` when the key is missing.
    QVariant read(const QString &key, const QVariant &defaultValue) const;
    QStringList keys() const;
    qsizetype size() const { return m_entries.size(); }

    // The host's form of the set: the two extent keys first, then every key in lower case in the
    // written order; a picture property that holds no picture is left out.
    PropertyBag toHostForm(qint32 extentX, qint32 extentY) const;

    QString toText() const;
    // std::nullopt, with a description in `error`, when a line cannot be read.
    static std::optional<PropertyBag> fromText(const QString &text, QString *error = nullptr);

    bool operator==(const PropertyBag &other) const;

private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, QVariant>> m_entries;
};

} // namespace Tulbutton
