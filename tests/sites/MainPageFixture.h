#pragma once

#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "core/OnlineState.h"
#include "sites/Main_Page.h"
#include "threads/WorkerThreads.h"

#include <QSettings>
#include <QTest>
#include <memory>

// A fresh program folder and options store, offline, with direct access to the database for
// seeding rows; then the real main window over them.
struct MainPageFixture
{
    TestProgramFolder folder;
    TestDatabase rows;
    std::unique_ptr<Main_Page> window;

    MainPageFixture()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvel"),
                  QStringLiteral("kvsf"))
            .clear();
        ForceOnlineState(false);
    }
    Main_Page &open()
    {
        window = std::make_unique<Main_Page>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return *window;
    }
    // Waits until the window's work on workers (its count, its searches) has ended. Their
    // connections read while they work, and a write of the test's own on the file then waits
    // for them, as another program's would: on a busy machine, longer than a write waits.
    static void settle() { QTRY_VERIFY_WITH_TIMEOUT(WorkerThreads::isIdle(), PatienceMs); }
};
