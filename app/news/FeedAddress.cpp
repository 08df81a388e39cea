#include "FeedAddress.h"

#include "db/DigitForms.h"

using namespace Qt::StringLiterals;

QString FeedFetchAddress(const QString &stored)
{
    const QString address = WithLatinDigits(stored);
    if (address.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
        address.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return address;
    return u"http://"_s + address;
}
