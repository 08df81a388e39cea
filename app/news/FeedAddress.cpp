#include "FeedAddress.h"

using namespace Qt::StringLiterals;

QString FeedFetchAddress(const QString &stored)
{
    if (stored.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
        stored.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return stored;
    return u"http://"_s + stored;
}
