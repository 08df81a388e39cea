/*
 * Each request of the profile's pages goes to the file the rules read in its stead, else is
 * blocked when the rules refuse it, else passes.
 */
#include "FileAccessGuard.h"

FileAccessGuard::FileAccessGuard(WebRules rules, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_rules(std::move(rules))
{
}

void FileAccessGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (const QUrl instead = ReadInstead(m_rules, info.requestUrl()); instead.isValid())
        info.redirect(instead);
    else if (!MayRequest(m_rules, info.requestUrl()))
        info.block(true);
}
