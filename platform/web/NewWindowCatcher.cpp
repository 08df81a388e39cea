#include "NewWindowCatcher.h"

#include "WebRules.h"

#include <QTimer>

using namespace Qt::StringLiterals;

NewWindowCatcher::NewWindowCatcher(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool NewWindowCatcher::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    // A window opened empty may still be sent somewhere: wait for that address.
    if (!isMainFrame || (url.scheme() == u"about"_s && url.path() == u"blank"_s))
        return false;
    HandOutToBrowser(url);
    // Not from within the page's own call.
    QTimer::singleShot(0, this, &QObject::deleteLater);
    return false;
}
