#pragma once

#include <QWebEnginePage>

// Stands in for the new window a page asks for: the address that window would load goes
// to the desktop browser instead, and the stand-in goes away.
class NewWindowCatcher : public QWebEnginePage
{
    Q_OBJECT
public:
    NewWindowCatcher(QWebEngineProfile *profile, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
