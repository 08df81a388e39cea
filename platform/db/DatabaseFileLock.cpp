#include "DatabaseFileLock.h"

#include "files/FileFailure.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The bytes the engine locks (far beyond any page it reads): the pending byte, the reserved
// byte, then the 510 bytes of which readers lock one each. A write lock on all of them is the
// engine's exclusive lock.
constexpr qint64 PendingByte = 0x40000000;
constexpr qint64 LockedBytes = 2 + 510;

// The first bytes of a rollback journal that still holds pages to put back.
constexpr unsigned char JournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

bool journalHoldsPages(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo(journal).size() > 0;
    const QByteArray head = file.read(sizeof JournalMagic);
    return head == QByteArray(reinterpret_cast<const char *>(JournalMagic), sizeof JournalMagic);
}

} // namespace

struct DatabaseFileLock::Handle
{
    QFile file; // reads through the locked handle, never closing it
#ifdef Q_OS_WIN
    HANDLE native = INVALID_HANDLE_VALUE;
    int descriptor = -1; // owns `native` once made
#else
    int native = -1;
#endif
};

DatabaseFileLock::DatabaseFileLock(const QString &database) : m_database(database) {}

DatabaseFileLock::~DatabaseFileLock()
{
    release();
}

bool DatabaseFileLock::isLocked() const
{
    return m_handle != nullptr;
}

DatabaseFileLock::Result DatabaseFileLock::lock()
{
    release();
    m_error.clear();
    auto handle = std::make_unique<Handle>();
#ifdef Q_OS_WIN
    handle->native = CreateFileW(reinterpret_cast<const wchar_t *>(m_database.utf16()),
                                 GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle->native == INVALID_HANDLE_VALUE) {
        m_error = FileFailure::cause(std::error_code(int(GetLastError()), std::system_category()));
        return Result::Failed;
    }
    OVERLAPPED at{};
    at.Offset = DWORD(PendingByte);
    if (!LockFileEx(handle->native, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                    DWORD(LockedBytes), 0, &at)) {
        const DWORD failure = GetLastError();
        CloseHandle(handle->native);
        if (failure == ERROR_LOCK_VIOLATION || failure == ERROR_IO_PENDING)
            return Result::InUse;
        m_error = FileFailure::cause(std::error_code(int(failure), std::system_category()));
        return Result::Failed;
    }
    handle->descriptor = _open_osfhandle(intptr_t(handle->native), _O_RDONLY | _O_BINARY);
    const int descriptor = handle->descriptor;
#else
    // Opened for writing, as a write lock needs.
    handle->native = ::open(QFile::encodeName(m_database).constData(), O_RDWR | O_CLOEXEC);
    if (handle->native < 0) {
        m_error = FileFailure::causeOfErrno(errno);
        return Result::Failed;
    }
    struct flock exclusive = {};
    exclusive.l_type = F_WRLCK;
    exclusive.l_whence = SEEK_SET;
    exclusive.l_start = PendingByte;
    exclusive.l_len = LockedBytes;
    if (::fcntl(handle->native, F_SETLK, &exclusive) != 0) {
        const int failure = errno;
        ::close(handle->native);
        if (failure == EAGAIN || failure == EACCES)
            return Result::InUse;
        m_error = FileFailure::causeOfErrno(failure);
        return Result::Failed;
    }
    const int descriptor = handle->native;
#endif
    if (!handle->file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        m_error = FileFailure::cause(handle->file);
        m_handle = std::move(handle);
        release();
        return Result::Failed;
    }
    m_handle = std::move(handle);
    // Under the lock no writer is at work: a journal that holds pages now is one a writer left
    // when it was cut off.
    if (hasHotJournal(m_database)) {
        release();
        return Result::HotJournal;
    }
    return Result::Locked;
}

QIODevice *DatabaseFileLock::content()
{
    if (!m_handle)
        return nullptr;
    m_handle->file.seek(0);
    return &m_handle->file;
}

void DatabaseFileLock::release()
{
    if (!m_handle)
        return;
    m_handle->file.close();
#ifdef Q_OS_WIN
    OVERLAPPED at{};
    at.Offset = DWORD(PendingByte);
    UnlockFileEx(m_handle->native, 0, DWORD(LockedBytes), 0, &at);
    if (m_handle->descriptor >= 0)
        _close(m_handle->descriptor);
    else
        CloseHandle(m_handle->native);
#else
    // Closing the handle ends every lock this process holds on the file.
    ::close(m_handle->native);
#endif
    m_handle.reset();
}

bool DatabaseFileLock::hasHotJournal(const QString &database)
{
    if (QFileInfo(database + u"-wal"_s).size() > 0)
        return true;
    const QString journal = database + u"-journal"_s;
    return QFileInfo(journal).size() > 0 && journalHoldsPages(journal);
}
