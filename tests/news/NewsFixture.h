#pragma once

#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"
#include "UrlRecorder.h"
#include "news/News.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <memory>

// A fresh program folder and database with the given feeds (title, address; the first is
// the oldest), and an open feed window. Links and mail go to a recorder.
struct NewsFixture
{
    enum class Installation
    {
        Shipped,
        OwnCopy // an installation of the case's own, whose shipped files the case changes
    };

    explicit NewsFixture(const QList<QPair<QString, QString>> &feeds = {},
                         Installation installation = Installation::Shipped)
        : db(folder.databasePath())
    {
        if (installation == Installation::OwnCopy && !folder.useOwnInstallation())
            return;
        for (const auto &[title, address] : feeds)
            db.run(QStringLiteral("INSERT INTO Table_News (Onvan, Address) VALUES (?, ?)"), {title, address});
        window = std::make_unique<News>();
        window->show();
        // There is no window manager on the test display to hand the window the focus.
        ready = folder.isValid() && db.isOpen() && QTest::qWaitForWindowExposed(window.get(), PatienceMs);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ready = ready && QTest::qWaitForWindowActive(window.get(), PatienceMs);
    }

    template <class T = QWidget> T *child(const QString &name) const { return window->findChild<T *>(name); }
    QTableView *grid() const { return child<QTableView>(QStringLiteral("VSG")); }
    QWebEngineView *page() const { return child<QWebEngineView>(QStringLiteral("wb")); }

    // Column `column` of every row the grid shows.
    QStringList shown(int column = 1) const
    {
        QStringList values;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            values << grid()->model()->index(row, column).data().toString();
        return values;
    }
    // Every stored feed as "title|address", oldest first.
    QStringList stored()
    {
        QStringList feeds;
        for (const QStringList &row :
             db.rows(QStringLiteral("SELECT Onvan, Address FROM Table_News ORDER BY ID")))
            feeds << row.join(QLatin1Char('|'));
        return feeds;
    }
    void chooseRow(int row) const { grid()->setCurrentIndex(grid()->model()->index(row, 1)); }
    // Clicks a cell of the row, as the user chooses a feed to read.
    void clickRow(int row) const
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void click(const QString &button) const { QTest::mouseClick(child(button), Qt::LeftButton); }
    QString pageText() const
    {
        QFile file(News::pageFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TestProgramFolder folder;
    TestDatabase db;
    ModalAnswerer answerer;
    UrlRecorder links;
    std::unique_ptr<News> window;
    bool ready = false;
};
