/*
 * Builds databases in older layouts for the converter's tests and gives a SHA-256 digest of a file
 * so tests can compare contents. The fixture's members own the program folder and a temporary
 * directory, so each path it hands out lasts only as long as the fixture. siteColumnsOf decides
 * which website columns a layout has, and oldDatabase fills every one of them on each row.
 */
#pragma once

#include "LayoutDatabase.h"
#include "TestProgramFolder.h"
#include "settings/AppSettings.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

// Old databases for the converter's tests, in a private program folder with the templates.
struct ConverterFixture
{
    TestProgramFolder folder;
    // Every path from path() lies in this directory, which QTemporaryDir removes when the fixture
    // is destroyed.
    QTemporaryDir files;

    // Layout 1 reads its password from its own setting; every other layout uses the current
    // database password.
    static QString passwordOf(int layout)
    {
        return layout == 1 ? AppSettings::value(AppSettings::Version1DatabasePassword)
                           : AppSettings::databasePassword();
    }

    QString path(const QString &name) const { return files.filePath(name); }

    // A database of `layout` with two users, three websites, two categories and one contact,
    // every website column holding its own name and the row number ("Onvan 2").
    QString oldDatabase(int layout, const QString &name = QStringLiteral("old.dbb"))
    {
        const QString file = path(name);
        auto db = MakeLayoutDatabase(file, layout, passwordOf(layout));
        // An empty path tells the caller the database could not be made, and no rows are added.
        if (!db)
            return {};
        AddRow(db, QStringLiteral("Table_User"), {QStringLiteral("UserName"), QStringLiteral("Password")},
               {QStringLiteral("admin"), QStringLiteral("1")});
        AddRow(db, QStringLiteral("Table_User"), {QStringLiteral("UserName"), QStringLiteral("Password")},
               {QStringLiteral("guest"), QStringLiteral("2")});
        const QStringList siteColumns = siteColumnsOf(layout);
        for (int row = 1; row <= 3; ++row) {
            QVariantList values;
            for (const QString &column : siteColumns)
                values << QStringLiteral("%1 %2").arg(column).arg(row);
            AddRow(db, QStringLiteral("Table_Site"), siteColumns, values);
        }
        for (const char *category : {"Mail", "News"})
            AddRow(db, QStringLiteral("Table_Category"), {QStringLiteral("Category")},
                   {QString::fromLatin1(category)});
        // The image is six raw bytes with an embedded zero; the explicit length keeps the bytes
        // after it.
        AddRow(db, QStringLiteral("Table_Contact"),
               {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Image")},
               {QStringLiteral("Sara"), QStringLiteral("Work"), QByteArray("\x89PNG\0\1", 6)});
        return file;
    }

    static QStringList siteColumnsOf(int layout)
    {
        QStringList columns{QStringLiteral("Onvan"),  QStringLiteral("Address"), QStringLiteral("Mozoo"),
                            QStringLiteral("Email"),  QStringLiteral("Modir"),   QStringLiteral("Mobile"),
                            QStringLiteral("User"),   QStringLiteral("Pass"),    QStringLiteral("Facebook"),
                            QStringLiteral("Tozihat")};
        // Layout 1 gets 11 columns, layout 2 gets 15 (Yahoo plus four), layout 3 gets 15 (no
        // Yahoo, five others), and any higher layout only the base 10.
        if (layout <= 2)
            columns << QStringLiteral("Yahoo");
        if (layout == 2)
            columns << QStringLiteral("Gmail") << QStringLiteral("Twitter") << QStringLiteral("Google")
                    << QStringLiteral("Rss");
        if (layout == 3)
            columns << QStringLiteral("Telegram") << QStringLiteral("Instagram") << QStringLiteral("Twitter")
                    << QStringLiteral("Linkedin") << QStringLiteral("Rss");
        return columns;
    }

    static QByteArray digest(const QString &file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};
