/*
 * Builds a profile's HTTPS address by finding the service's row in the host and path table, then
 * adding the stored ID as one percent-encoded path segment.
 */
#include "ProfileLinks.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

struct ServiceAddress
{
    SocialService service;
    const char16_t *host;
    const char16_t *path;
};

// The hosts of the social services, named here and nowhere else.
constexpr ServiceAddress ServiceAddresses[] = {
    {SocialService::Telegram, u"t.me", u"/"},
    {SocialService::Instagram, u"www.instagram.com", u"/"},
    {SocialService::Facebook, u"www.facebook.com", u"/"},
    {SocialService::Twitter, u"twitter.com", u"/"},
    {SocialService::Linkedin, u"www.linkedin.com", u"/in/"},
};

const ServiceAddress &addressOf(SocialService service)
{
    for (const ServiceAddress &address : ServiceAddresses) {
        if (address.service == service)
            return address;
    }
    // Each SocialService enumerator has a row above, so the loop always returns; an enumerator
    // added without a row would end up here.
    Q_UNREACHABLE();
}

} // namespace

QString ProfileAddress(SocialService service, const QString &id)
{
    if (id == u"."_s || id == u".."_s)
        return {};
    const ServiceAddress &address = addressOf(service);
    return u"https://"_s + QString::fromUtf16(address.host) + QString::fromUtf16(address.path) +
           QString::fromLatin1(QUrl::toPercentEncoding(id));
}
