#pragma once

#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "core/OnlineState.h"
#include "sites/Main_Page.h"

#include <QSettings>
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
};
