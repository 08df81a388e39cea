/*
 * A web page that asks its rules about every navigation and turns the verdict into load, hand out
 * or stay. It denies each permission and full-screen request as it comes, and lets no new window
 * open.
 */
#include "ContainedWebPage.h"

#include "NewWindowCatcher.h"

#include <QWebEngineFullScreenRequest>

ContainedWebPage::ContainedWebPage(WebRules rules, QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent), m_rules(std::move(rules))
{
    // Nothing the page asks for (camera, microphone, location, notifications, full screen) is granted.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
}

bool ContainedWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    switch (JudgeNavigation(m_rules, url, type, isMainFrame)) {
    case NavigationVerdict::Show:
        return true;
    case NavigationVerdict::HandOut:
        // Returning false keeps the current page while the address opens outside.
        HandOutToBrowser(url);
        return false;
    case NavigationVerdict::Refuse:
        return false;
    }
    // Reached only by a value outside the three verdicts, which is refused.
    return false;
}

QWebEnginePage *ContainedWebPage::createWindow(WebWindowType)
{
    // Shares this page's profile and is parented to this page, so it goes with the page if it
    // never deletes itself.
    return new NewWindowCatcher(profile(), this);
}
