#include "SideFiles.h"

#include "FileFailure.h"
#include "SameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const QString Suffix = u".part"_s;
constexpr int RandomLength = 6;
constexpr int Attempts = 100;

QString randomPart()
{
    static const QString characters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    QString text;
    for (int i = 0; i < RandomLength; ++i)
        text += characters.at(int(QRandomGenerator::global()->bounded(characters.size())));
    return text;
}

// The side files of the targets whose names `targetName` matches (a pattern of its own), side
// files of those, and the journal or log the database engine keeps beside a side file it writes.
QRegularExpression sideFileName(const QString &targetName)
{
    const QString side = u"\\.[A-Za-z0-9]{%1}"_s.arg(RandomLength) + QRegularExpression::escape(Suffix);
    return QRegularExpression(u"\\A(?:"_s + targetName + u")(?:"_s + side +
                              u")+(?:-journal|-wal|-shm)?\\z"_s);
}

void removeMatching(const QDir &folder, const QRegularExpression &name)
{
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && name.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
    }
}

// Gives `file` the permissions of the file at `model`, exactly as they are.
bool giveModeOf(const QString &model, QFile &file, QString *error)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(model).constData(), &status) != 0 ||
        ::fchmod(file.handle(), status.st_mode & 0777) != 0) {
        *error = FileFailure::causeOfErrno(errno);
        return false;
    }
    return true;
#else
    if (file.setPermissions(QFileInfo(model).permissions()))
        return true;
    *error = FileFailure::cause(file);
    return false;
#endif
}

} // namespace

namespace SideFiles {

std::unique_ptr<QFile> create(const QString &target, Access access, QString *error)
{
    const QFileInfo info(target);
    removeStale(info.absoluteFilePath());
    const QFile::Permissions privateMode = QFile::ReadOwner | QFile::WriteOwner;
    auto file = std::make_unique<QFile>();
    int failure = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        file->setFileName(info.absoluteFilePath() + u'.' + randomPart() + Suffix);
        // A new file gets 0666 less the umask from the system; a private one 0600.
        const bool opened = access == Access::Private
                                ? file->open(QIODevice::ReadWrite | QIODevice::NewOnly, privateMode)
                                : file->open(QIODevice::ReadWrite | QIODevice::NewOnly);
        if (opened) {
            // What replaces a file keeps that file's mode.
            if (access == Access::AsTarget && info.isFile() &&
                !giveModeOf(info.absoluteFilePath(), *file, error)) {
                file->remove();
                return nullptr;
            }
            return file;
        }
        failure = FileFailure::lastSystemError();
        if (std::error_code(failure, std::system_category()) != std::errc::file_exists)
            break; // not a name taken by chance: the folder refuses
    }
    *error = FileFailure::cause(*file, failure);
    return nullptr;
}

void removeStale(const QString &target)
{
    const QFileInfo info(target);
    removeMatching(info.absoluteDir(), sideFileName(QRegularExpression::escape(info.fileName())));
}

void removeStaleOfDatabase(const QString &database)
{
    const QFileInfo info(database);
    const QString base = QRegularExpression::escape(info.completeBaseName());
    const QString suffix = QRegularExpression::escape(u"."_s + info.suffix());
    const QString dated = u"-\\d{4}-\\d{2}-\\d{2}-\\d{6}"_s;
    removeMatching(info.absoluteDir(), sideFileName(base + u"(?:"_s + dated + u")?"_s + suffix));
    // A restore cut off after it set the database aside and before it replaced it leaves a
    // dated side copy with exactly the database's bytes: nothing was restored, and the
    // database itself is that copy.
    const QRegularExpression datedCopy(u"\\A"_s + base + dated + suffix + u"\\z"_s);
    const QFileInfoList entries = info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && datedCopy.match(entry.fileName()).hasMatch() &&
            entry.size() == info.size() && SameBytes(entry.filePath(), info.absoluteFilePath()))
            QFile::remove(entry.filePath());
    }
}

} // namespace SideFiles
