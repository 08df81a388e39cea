#pragma once

#include "WebRules.h"

#include <QWebEngineView>

class ContainedWebPage;
class FileAccessGuard;
class QWebEngineProfile;

// A web view whose pages stay where the program puts them. It shows only the addresses its
// rules allow, runs script only when they say so, reads no local file but the ones named,
// loads no plug-ins, keeps nothing on disk (cookies, cache and storage live in memory and
// go with the view), and hands the outside links the user follows to the desktop browser
// (through Link, http and https only).
class ContainedWebView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ContainedWebView(const WebRules &rules, QWidget *parent = nullptr);
    ~ContainedWebView() override;

private:
    QWebEngineProfile *m_profile = nullptr;
    FileAccessGuard *m_guard = nullptr;
    ContainedWebPage *m_page = nullptr;
};
