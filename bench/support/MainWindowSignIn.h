#pragma once

#include "ListWaiting.h"
#include "signin/Login.h"
#include "sites/Main_Page.h"
#include "sites/SiteListModel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <functional>

// Hands `login` the main window, as the program does, clicks its sign-in button (the password
// is typed) and times up to the main window shown with its first screen of the list painted.
// `signedIn`, when given, says whether the sign-in did all it should (looked at before the
// window closes). The window is closed outside the timing. False, with the benchmark told, when
// the sign-in failed.
inline bool SignInToPaintedMainWindow(Login &login, benchmark::State &state,
                                      const std::function<bool()> &signedIn = {})
{
    login.setMainWindowFactory([] { return new Main_Page; });
    login.Button_Login_Click();
    while (login.isSigningIn())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    auto *window = qobject_cast<Main_Page *>(login.mainWindow());
    if (!window || (signedIn && !signedIn())) {
        state.SkipWithError("not signed in");
        return false;
    }
    window->VSG->viewport()->repaint();
    state.PauseTiming();
    WaitForSearch(*window->siteListModel(), 600000);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window;
    state.ResumeTiming();
    return true;
}
