/*
 * Stateless decisions behind a contained web view: which navigations it shows, hands out or
 * refuses, which requests its pages may make, and which file is read in place of another.
 */
#include "WebRules.h"

#include "shell/Shell.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Needs both a web scheme and a host, so an address such as http:x is not one.
    return (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

bool isBlank(const QUrl &url)
{
    return url.scheme() == u"about"_s && url.path() == u"blank"_s;
}

} // namespace

NavigationVerdict JudgeNavigation(const WebRules &rules, const QUrl &url, QWebEnginePage::NavigationType type,
                                  bool isMainFrame)
{
    if (isBlank(url))
        return NavigationVerdict::Show;
    // The program's own loads: its inline pages, and its addresses as the rules allow them.
    if (type == QWebEnginePage::NavigationTypeTyped) {
        if (url.scheme() == u"data"_s || rules.showsInView(url))
            return NavigationVerdict::Show;
        // A typed load is never handed out; the program's own loads outside the rules are simply
        // stopped.
        return NavigationVerdict::Refuse;
    }
    if (rules.showsInView(url))
        return NavigationVerdict::Show;
    // A frame inside the page is not a place the user goes to.
    if (!isMainFrame || !isWebAddress(url))
        return NavigationVerdict::Refuse;
    if (rules.handOut == WebRules::HandOut::Everything || type == QWebEnginePage::NavigationTypeLinkClicked)
        return NavigationVerdict::HandOut;
    return NavigationVerdict::Refuse;
}

QUrl ReadInstead(const WebRules &rules, const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    // Keys are absolute paths, so the asked path is made absolute the same way before the lookup.
    const auto instead = rules.filesElsewhere.constFind(QFileInfo(url.toLocalFile()).absoluteFilePath());
    if (instead == rules.filesElsewhere.cend())
        return {};
    return QUrl::fromLocalFile(*instead);
}

bool MayRequest(const WebRules &rules, const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s || scheme == u"data"_s || scheme == u"blob"_s)
        return true;
    if (scheme != u"file"_s || !url.isLocalFile())
        return false;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // A linear scan; an empty list lets no file: address through.
    for (const QString &readable : rules.readableFiles) {
        if (QFileInfo(readable).absoluteFilePath() == path)
            return true;
    }
    return false;
}

bool HandOutToBrowser(const QUrl &url)
{
    // Short-circuits: Link is called only for http or https with a host, and its result is
    // returned.
    return isWebAddress(url) && Link(url.toString(QUrl::FullyEncoded));
}
