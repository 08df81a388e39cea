#pragma once

#include "EventLoopProbe.h"
#include "ListWaiting.h"
#include "signin/Login.h"
#include "signin/PlainPasswordSearch.h"
#include "sites/Main_Page.h"
#include "sites/SiteListModel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <functional>

// Hands `login` the main window, as the program does, clicks its sign-in button (the password
// is typed) and times up to the main window shown with its first screen of the list painted.
// `signedIn`, when given, says whether the sign-in did all it should (looked at before the
// window closes). The window is closed outside the timing. False, with the benchmark told, when
// the sign-in failed. `probe`, when given, watches the window's thread meanwhile.
inline bool SignInToPaintedMainWindow(Login &login, benchmark::State &state,
                                      const std::function<bool()> &signedIn = {},
                                      EventLoopProbe *probe = nullptr)
{
    login.setMainWindowFactory([] { return new Main_Page; });
    if (probe)
        probe->start();
    login.Button_Login_Click();
    while (login.isSigningIn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *window = qobject_cast<Main_Page *>(login.mainWindow());
    if (!window || (signedIn && !signedIn())) {
        state.SkipWithError("not signed in");
        return false;
    }
    window->VSG->viewport()->repaint();
    if (probe)
        probe->stop();
    state.PauseTiming();
    WaitForSearch(*window->siteListModel(), 600000);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window;
    state.ResumeTiming();
    return true;
}

// Waits until the sign-in window has looked for plain website passwords, as it has by the time
// a user has typed the password.
inline void WaitUntilPlainPasswordsLookedFor(Login &login)
{
    const auto *search = login.findChild<PlainPasswordSearch *>();
    while (search && !search->isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Signs in with `password` through a sign-in window of its own, untimed (a benchmark's
// preparation); true when the main window opened.
inline bool SignInOnce(const QString &password)
{
    Login login;
    if (!login.Form_Load())
        return false;
    login.setMainWindowFactory([] { return new Main_Page; });
    login.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(password);
    login.Button_Login_Click();
    while (login.isSigningIn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *window = qobject_cast<Main_Page *>(login.mainWindow());
    if (!window)
        return false;
    WaitForSearch(*window->siteListModel(), 600000);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window;
    return true;
}
