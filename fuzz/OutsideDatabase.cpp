// The check of a database file that the user brings from outside (a backup to restore, an
// old database to convert): any bytes, written to a file and checked. Input: one byte; when
// it is even, the rest is the file as it is; when it is odd, the rest is a plain database
// image that is first encrypted, so that the check's reading of tables and columns sees
// every layout an image can describe (an encrypted file changed at random only fails to
// decrypt).
#include "FuzzCheck.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString Password = u"fuzz"_s;

QTemporaryDir *g_folder = nullptr;

// Removes a database file with the journal files the engine may have left beside it, which
// it would otherwise apply to the next file of that name.
void removeDatabase(const QString &path)
{
    for (const QString &suffix : {QString(), u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(path + suffix);
}

bool writeFile(const QString &path, const char *data, size_t size)
{
    removeDatabase(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data, qint64(size)) == qint64(size);
}

// The plain image at `plainPath` as an encrypted file at `encryptedPath`; false when the
// engine cannot read the image. The file names are the target's own.
bool encrypt(const QString &plainPath, const QString &encryptedPath)
{
    removeDatabase(encryptedPath);
    const std::shared_ptr<Connection> encrypted =
        Connection::openPrivate(encryptedPath, Password, nullptr, true);
    // An empty key attaches a plain file.
    return encrypted && encrypted->exec(u"ATTACH DATABASE '"_s + plainPath +
                                        u"' AS source KEY ''; SELECT sqlcipher_export('main', 'source'); "
                                        u"DETACH DATABASE source"_s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilenceQtMessages();
    g_folder = new QTemporaryDir;
    FuzzCheck(g_folder->isValid(), "a temporary folder is made");
    // The key derivation of the usual strength takes most of a run; every file of this target
    // (the encrypted seeds too) is keyed with a lighter one, which the engine then uses for every
    // connection of the process. The engine's own log of each refused file is silenced.
    const std::shared_ptr<Connection> settings =
        Connection::openPrivate(g_folder->filePath(u"settings.db"_s), Password, nullptr, true);
    FuzzCheck(settings &&
                  settings->exec(u"PRAGMA cipher_default_kdf_iter = 1000; PRAGMA cipher_log_level = NONE"_s),
              "the engine takes the lighter key derivation");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString plainPath = g_folder->filePath(u"plain.db"_s);
    const QString checkedPath = g_folder->filePath(u"outside.db"_s);
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    if (data[0] % 2 == 0) {
        FuzzCheck(writeFile(checkedPath, bytes, size - 1), "the file is written");
    } else {
        FuzzCheck(writeFile(plainPath, bytes, size - 1), "the image is written");
        if (!encrypt(plainPath, checkedPath))
            return 0;
    }

    const QList<TableLayout> layout{{u"Sites"_s, {u"ID"_s, u"Name"_s, u"Address"_s}},
                                    {u"Category"_s, {u"ID"_s}}};
    DatabaseCheck::LayoutRules rules;
    rules.onlyPlainTables = true;
    DatabaseProblem problem;
    const std::shared_ptr<Connection> db =
        DatabaseCheck::openPrivateCopy(checkedPath, Password, layout, rules, &problem);
    FuzzCheck((db != nullptr) == problem.isNone(), "a file is either taken or refused with its cause");
    if (db) {
        FuzzCheck(DatabaseCheck::layout(db, layout, rules).isNone(), "a taken file holds the layout");
    } else {
        FuzzCheck(!problem.chosenFileText().isEmpty(), "a refused file is told why");
    }
    return 0;
}
