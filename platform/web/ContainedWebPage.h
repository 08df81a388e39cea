#pragma once

#include "WebRules.h"

#include <QWebEnginePage>

// A page that loads only what its rules let the view show, and hands the navigations the
// rules send away to the desktop browser.
class ContainedWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    ContainedWebPage(WebRules rules, QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    const WebRules m_rules;
};
