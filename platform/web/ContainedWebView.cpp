#include "ContainedWebView.h"

#include "ContainedWebPage.h"
#include "FileAccessGuard.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

ContainedWebView::ContainedWebView(const WebRules &rules, QWidget *parent) : QWebEngineView(parent)
{
    // A profile without a storage name is kept in memory only.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    m_guard = new FileAccessGuard(rules, this);
    m_profile->setUrlRequestInterceptor(m_guard);

    m_page = new ContainedWebPage(rules, m_profile, this);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, rules.runsScript);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // A page of the program's own (a local file) may show pictures from the net, and may
    // load its style sheet; which files it reads at all the file guard decides. Without
    // script nothing in it can read back what it loaded.
    const bool localPage = !rules.readableFiles.isEmpty();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                           localPage && !rules.runsScript);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, localPage);
    settings->setAttribute(QWebEngineSettings::XSSAuditingEnabled, true);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    setPage(m_page);
    // Embedded pages show no menu of their own.
    setContextMenuPolicy(Qt::NoContextMenu);
}

ContainedWebView::~ContainedWebView()
{
    // The page goes before its profile.
    delete m_page;
    delete m_profile;
}
