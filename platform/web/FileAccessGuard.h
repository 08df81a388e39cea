#pragma once

#include "WebRules.h"

#include <QWebEngineUrlRequestInterceptor>

// Stops every request of a view's pages that its rules do not allow: local files other
// than the ones named, and addresses of unknown schemes. A file the rules read from another
// place is fetched from there.
class FileAccessGuard : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    FileAccessGuard(WebRules rules, QObject *parent);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const WebRules m_rules;
};
