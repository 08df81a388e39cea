#include "ProfileLinks.h"

#include <QUrl>

using namespace Qt::StringLiterals;

QString ProfileAddress(SocialService service, const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString host;
    QString prefix = u"/"_s;
    switch (service) {
    case SocialService::Telegram:
        host = u"t.me"_s;
        break;
    case SocialService::Instagram:
        host = u"www.instagram.com"_s;
        break;
    case SocialService::Facebook:
        host = u"www.facebook.com"_s;
        break;
    case SocialService::Twitter:
        host = u"twitter.com"_s;
        break;
    case SocialService::Linkedin:
        host = u"www.linkedin.com"_s;
        prefix = u"/in/"_s;
        break;
    }
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(host);
    // The ID stays inside the path: "?" and "#" are encoded rather than starting a query.
    url.setPath(prefix + QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@._-~/")), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}
