#pragma once

#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "core/SharedFlags.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <memory>

// A fresh program folder and database, and an editor window over them that is opened in add
// mode or, like a list window does, on one record. Header only: the tests that use it link
// the program's windows themselves.
template <class Editor> struct EditorFixture
{
    EditorFixture() : db(folder.databasePath()) {}

    // Opens the editor and waits until it is the active window.
    bool open(bool editing = false, qint64 id = 0, QWidget *owner = nullptr)
    {
        show(editing, id, owner);
        return folder.isValid() && db.isOpen() && QTest::qWaitForWindowActive(window.get(), PatienceMs);
    }

    // Opens the editor without waiting for it: one that tells and closes at once may never be
    // the active window.
    void show(bool editing = false, qint64 id = 0, QWidget *owner = nullptr)
    {
        EditFlag = editing;
        EditID = id;
        window = std::make_unique<Editor>(owner);
        window->show();
    }

    // Opens a new record's editor over a database file that is gone, and checks that it tells
    // so, naming the file, and closes: nothing could be saved in it.
    void checkClosesToldWithoutTheDatabase()
    {
        db.close();
        QVERIFY(QFile::remove(folder.databasePath()));
        answerer.answer(QMessageBox::Ok);
        show();
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(answerer.seen().size(), 1);
        QVERIFY2(answerer.seen().first().text.contains(QStringLiteral("KVDB.mdb")),
                 qPrintable(answerer.seen().first().text));
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    QWidget *child(const QString &name) const { return window->template findChild<QWidget *>(name); }
    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    std::unique_ptr<Editor> window;
};
