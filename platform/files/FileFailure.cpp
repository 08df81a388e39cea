#include "FileFailure.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(fileLog, "korvel.files")

struct KnownCause
{
    std::errc condition;
    const char16_t *text;
};

// The causes a user meets, each with the system condition that stands for it. Several
// conditions may share a text; the first match wins.
constexpr KnownCause KnownCauses[] = {
    {std::errc::no_space_on_device, u"جاي خالي ديسک تمام شده است."},
#ifdef EDQUOT
    {std::errc(EDQUOT), u"سهم شما از فضاي ديسک تمام شده است."},
#endif
    {std::errc::file_too_large, u"فايل براي اين ديسک بيش از حد بزرگ است."},
    {std::errc::read_only_file_system, u"ديسک فقط خواندني است و نمي توان روي آن نوشت."},
    {std::errc::permission_denied, u"اجازه اين کار در اين مسير را نداريد."},
    {std::errc::operation_not_permitted, u"اجازه اين کار در اين مسير را نداريد."},
    {std::errc::no_such_file_or_directory, u"فايل يا پوشه اي در اين مسير وجود ندارد."},
    {std::errc::not_a_directory, u"بخشي از مسير پوشه نيست."},
    {std::errc::is_a_directory, u"اين مسير يک پوشه است."},
    {std::errc::file_exists, u"فايلي با اين نام از پيش وجود دارد."},
    {std::errc::directory_not_empty, u"پوشه خالي نيست."},
    {std::errc::device_or_resource_busy, u"فايل در دست برنامه ديگري است."},
    {std::errc::text_file_busy, u"فايل در دست برنامه ديگري است."},
    {std::errc::filename_too_long, u"نام فايل يا مسير بيش از حد بلند است."},
    {std::errc::too_many_symbolic_link_levels, u"مسير به خودش بازمي گردد."},
    {std::errc::cross_device_link, u"فايل را نمي توان به ديسک ديگري جابجا کرد."},
    {std::errc::too_many_files_open, u"برنامه فايل هاي باز بيش از حدي دارد."},
    {std::errc::too_many_files_open_in_system, u"سيستم فايل هاي باز بيش از حدي دارد."},
    {std::errc::invalid_argument, u"نام فايل براي اين ديسک درست نيست."},
    {std::errc::io_error, u"خواندن يا نوشتن روي ديسک ممکن نشد."},
    {std::errc::no_such_device, u"ديسک در دسترس نيست."},
    {std::errc::no_such_device_or_address, u"ديسک در دسترس نيست."},
    {std::errc::not_enough_memory, u"حافظه کافي نيست."},
};

QString unknownCause()
{
    return u"خطاي پيش بيني نشده اي در کار با فايل رخ داد."_s;
}

QString logged(const QString &cause, const QString &systemText)
{
    if (!systemText.isEmpty())
        qCWarning(fileLog).noquote() << systemText;
    return cause;
}

// The known cause of `error`; empty when it is none of them.
QString known(const std::error_code &error)
{
    const std::error_condition condition = error.default_error_condition();
    for (const KnownCause &known : KnownCauses) {
        if (condition == known.condition)
            return QString::fromUtf16(known.text);
    }
    return {};
}

std::error_code systemError(int number)
{
#ifdef Q_OS_WIN
    return {number, std::system_category()};
#else
    return {number, std::generic_category()};
#endif
}

// The cause of the failure of `file`: from the system's error number when there is one, else
// from what Qt recorded; `otherwise` when neither tells.
QString causeOf(const QFileDevice &file, int errorNumber, const QString &otherwise)
{
    const QString logText = file.fileName() + u": "_s + file.errorString();
    // Qt refuses to open a folder as a file by itself, without a system error.
    if (file.error() == QFileDevice::OpenError && QFileInfo(file.fileName()).isDir())
        return logged(known(std::make_error_code(std::errc::is_a_directory)), logText);
    if (errorNumber != 0) {
        const QString cause = known(systemError(errorNumber));
        if (!cause.isEmpty())
            return logged(cause, logText);
    }
    // Qt files the system's "no space left" under a resource error of its own.
    if (file.error() == QFileDevice::ResourceError)
        return logged(FileFailure::diskFull(), logText);
    return logged(otherwise, logText);
}

} // namespace

namespace FileFailure {

QString cause(const std::error_code &error, const QString &systemText)
{
    const QString text = systemText.isEmpty() ? QString::fromLocal8Bit(error.message()) : systemText;
    const QString cause = known(error);
    return logged(cause.isEmpty() ? unknownCause() : cause, text);
}

QString causeOfErrno(int errorNumber)
{
    return cause(std::error_code(errorNumber, std::generic_category()));
}

int lastSystemError()
{
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

QString cause(const QFileDevice &file, int errorNumber)
{
    return causeOf(file, errorNumber, unknownCause());
}

QString cause(const QFileDevice &file)
{
    return cause(file, lastSystemError());
}

QString causeOfWrite(const QFileDevice &file)
{
    const int errorNumber = lastSystemError();
    // A write cut short leaves no error of Qt's behind.
    if (file.error() == QFileDevice::NoError)
        return diskFull();
    return causeOf(file, errorNumber, diskFull());
}

QString diskFull()
{
    return QString::fromUtf16(KnownCauses[0].text);
}

} // namespace FileFailure
