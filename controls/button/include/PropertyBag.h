#pragma once

#include "TulbuttonExport.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>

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
//
// A set holds only pictures that its text form can hold and read back: a device pixel ratio from
// 1/16 to 16, at most 32,767 pixels a side and at most 128 MiB at 32 bits a pixel.
class TULBUTTON_EXPORT PropertyBag
{
public:
    static constexpr qreal LargestPictureRatio = 16;
    static constexpr int LargestPictureSide = 32767;
    static constexpr qint64 LargestPictureBytes = qint64(128) << 20;

    // Whether a picture of `pixels` at device pixel ratio `ratio` can be held.
    static bool canHoldPicture(const QSize &pixels, qreal ratio);
    // Whether `picture` can be held; no picture (a null one) can.
    static bool canHold(const QImage &picture);
    static bool canHold(const QPixmap &picture);

    // Adds the key at the end, or replaces the value of a key already present (any letter case).
    // A picture the set cannot hold is refused: false, and the set stays as it was.
    bool write(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    // The stored value, or `defaultValue` when the key is missing.
    QVariant read(const QString &key, const QVariant &defaultValue) const;
    QStringList keys() const;
    qsizetype size() const { return m_entries.size(); }

    // The host's form of the set: the two extent keys first, then every key in lower case in the
    // written order; a picture property that holds no picture is left out.
    PropertyBag toHostForm(qint32 extentX, qint32 extentY) const;

    QString toText() const;
    // Every entry of the text that can be read. A line that cannot be read (a value that is not of
    // its kind, a picture beyond what a set holds) is left out, and `dropped` gets a description of
    // it that names its line and, where it can be told, its key; the lines after it are still read.
    static PropertyBag fromText(const QString &text, QStringList *dropped = nullptr);

    bool operator==(const PropertyBag &other) const;

private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, QVariant>> m_entries;
};

} // namespace Tulbutton
