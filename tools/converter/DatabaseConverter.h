#pragma once

#include "Conversion.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class Connection;

// The work of one conversion window: it checks the old database, fills a fresh working copy
// of the window's template with the old rows and saves the result. The file the user chose
// is only read (into a private copy); the working files live in a temporary folder that goes
// when the converter does.
class DatabaseConverter
{
public:
    explicit DatabaseConverter(const Conversion &conversion);
    ~DatabaseConverter();
    DatabaseConverter(const DatabaseConverter &) = delete;
    DatabaseConverter &operator=(const DatabaseConverter &) = delete;

    // The analysis: checks that `oldFile` is a database of the old layout that opens with the
    // old password and is sound, and makes a fresh working copy of the template beside it.
    // Any earlier working copy is dropped. False, with the cause in *error, otherwise.
    bool analyse(const QString &oldFile, QString *error);
    bool isAnalysed() const { return m_working != nullptr; }

    // The copies of the four tables in their order, as one change of the working copy.
    bool beginCopy(QString *error);
    bool copyTable(int index, QString *error);
    bool finishCopy(QString *error);
    // All of the above in one call.
    bool copyAll(QString *error);

    // Writes the working copy to `target`, replacing an existing file only once the copy is
    // complete. The working copy stays usable, so a failed save can be tried again.
    bool save(const QString &target, QString *error);

    QString workingFolder() const { return m_folder.path(); }

private:
    const Conversion &m_conversion;
    QTemporaryDir m_folder;
    int m_folderError = 0; // the system's error number when m_folder could not be made
    std::shared_ptr<Connection> m_working;
    QString m_workingFile;
};
