/*
 * Finds a caption's access key, lowercased: the character after the first '&', or, if that '&' is
 * doubled, the character after the next '&', which must be neither doubled nor last.
 */
#include "AccessKey.h"

namespace Tulbutton {

std::optional<QChar> DeriveAccessKey(const QString &caption)
{
    if (caption.size() <= 1)
        return std::nullopt;
    qsizetype p = caption.indexOf(u'&');
    if (p < 0 || p == caption.size() - 1)
        return std::nullopt;
    if (caption.at(p + 1) != u'&')
        return caption.at(p + 1).toLower();
    p = caption.indexOf(u'&', p + 2);
    if (p < 0 || p == caption.size() - 1 || caption.at(p + 1) == u'&')
        return std::nullopt;
    return caption.at(p + 1).toLower();
}

} // namespace Tulbutton
