#pragma once

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// What a contained web view may do: which addresses it shows itself, whether its pages run
// script, which navigations away it hands to the desktop browser and which local files its
// pages may read. The decisions are plain functions, so they can be checked without a view.
struct WebRules
{
    // Which navigations that leave the view's own addresses go to the desktop browser.
    enum class HandOut
    {
        // Only what the user followed: a clicked link, a link into a new window. A page
        // that moves itself elsewhere (a refresh tag, a redirect) is simply stopped.
        Clicks,
        // Every navigation of the main page: a link, a redirect, a new window.
        Everything
    };

    // The addresses the view loads itself; about:blank and the program's own inline pages
    // are always shown.
    std::function<bool(const QUrl &)> showsInView = [](const QUrl &) { return false; };
    bool runsScript = false;
    HandOut handOut = HandOut::Clicks;
    // The local files (absolute paths) that the pages may read; every other file: address
    // is refused.
    QStringList readableFiles;
    // Local files that a page names beside itself but that are read from another place:
    // the absolute path asked for, then the readable file given in its stead (a page in the
    // user's data folder that links a style sheet of the installation).
    QHash<QString, QString> filesElsewhere;
};

enum class NavigationVerdict
{
    Show,    // load it in the view
    HandOut, // leave the view as it is and open the address in the desktop browser
    Refuse   // leave the view as it is, open nothing
};

NavigationVerdict JudgeNavigation(const WebRules &rules, const QUrl &url, QWebEnginePage::NavigationType type,
                                  bool isMainFrame);
// Whether a page may fetch `url` at all (a page, a picture, a style sheet).
bool MayRequest(const WebRules &rules, const QUrl &url);
// The address read in place of `url` (filesElsewhere); empty when `url` is read as it is.
QUrl ReadInstead(const WebRules &rules, const QUrl &url);
// Hands a web address to the desktop browser through Link; other schemes are dropped.
bool HandOutToBrowser(const QUrl &url);
