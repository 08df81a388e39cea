#pragma once

#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "core/SharedFlags.h"

#include <QTest>
#include <QWidget>
#include <memory>

// A fresh program folder and database, and an editor window over them that is opened in add
// mode or, like a list window does, on one record. Header only: the tests that use it link
// the program's windows themselves.
template <class Editor> struct EditorFixture
{
    EditorFixture() : db(folder.databasePath()) {}

    bool open(bool editing = false, qint64 id = 0, QWidget *owner = nullptr)
    {
        EditFlag = editing;
        EditID = id;
        window = std::make_unique<Editor>(owner);
        window->show();
        return folder.isValid() && db.isOpen() && QTest::qWaitForWindowActive(window.get());
    }

    QWidget *child(const QString &name) const { return window->template findChild<QWidget *>(name); }
    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    std::unique_ptr<Editor> window;
};
