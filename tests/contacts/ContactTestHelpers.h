#pragma once

#include "ModalAnswerer.h"
#include "TestDatabase.h"
#include "TestProgramFolder.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

using namespace Qt::StringLiterals;

// Contacts of a test's own database: seeding rows and reading back what a window wrote.
struct ContactTable
{
    static QString columns() { return u"Name, \"Group\", Mobile, Home, Office, Email, Site, Job, Address"_s; }

    explicit ContactTable(TestDatabase &database) : db(database) {}

    // Adds a contact from nine texts ("<null>" for a missing value); `id` 0 lets the database choose.
    qint64 add(const QStringList &texts, qint64 id = 0, const QByteArray &image = {})
    {
        QVariantList values{id == 0 ? QVariant() : QVariant(id)};
        for (int k = 0; k < 9; ++k) {
            const QString text = texts.value(k);
            values << (text == u"<null>"_s ? QVariant() : QVariant(text));
        }
        values << (image.isEmpty() ? QVariant() : QVariant(image));
        if (!db.run(u"INSERT INTO Table_Contact (ID, "_s + columns() +
                        u", Image) VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s,
                    values))
            return 0;
        return db.rows(u"SELECT max(ID) FROM Table_Contact"_s).first().first().toLongLong();
    }
    QStringList contact(qint64 id)
    {
        const auto rows = db.rows(u"SELECT "_s + columns() + u" FROM Table_Contact WHERE ID = ?"_s, {id});
        return rows.isEmpty() ? QStringList() : rows.first();
    }
    QList<QStringList> all()
    {
        return db.rows(u"SELECT "_s + columns() + u" FROM Table_Contact ORDER BY ID"_s);
    }
    QByteArray image(qint64 id)
    {
        Statement read(db.connection(), u"SELECT Image FROM Table_Contact WHERE ID = ?"_s);
        return read.bind(1, id) && read.step() == Statement::Step::Row ? read.value(0).toByteArray()
                                                                       : QByteArray();
    }
    qint64 lastId() { return db.rows(u"SELECT max(ID) FROM Table_Contact"_s).first().first().toLongLong(); }

    TestDatabase &db;
};

// Chooses `path` in the next file dialog, as a user typing its name and pressing Open.
inline void chooseFileInNextDialog(ModalAnswerer &answerer, const QString &path)
{
    answerer.handle([path](QWidget *opened) {
        auto *dialog = qobject_cast<QFileDialog *>(opened);
        if (!dialog) {
            opened->close();
            return;
        }
        dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Every file below `folder`, relative to it.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}
