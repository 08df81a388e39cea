/*
 * Builds WebRules that show only https pages on the maker URL's host and port, comparing the host
 * case-insensitively and taking 443 as the default port.
 */
#include "AdvertPageRules.h"

#include "settings/AppSettings.h"

using namespace Qt::StringLiterals;

WebRules AdvertPageRules()
{
    const QUrl maker(AppSettings::makerUrl(u"https"_s));
    WebRules rules;
    // The host and port are captured once, when the rules are built.
    rules.showsInView = [host = maker.host(), port = maker.port(443)](const QUrl &url) {
        return url.scheme() == u"https"_s && url.host().compare(host, Qt::CaseInsensitive) == 0 &&
               url.port(443) == port;
    };
    rules.runsScript = true;
    rules.handOut = WebRules::HandOut::Everything;
    return rules;
}
