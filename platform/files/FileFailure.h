#pragma once

#include <QString>
#include <system_error>

class QFileDevice;

// Why a file could not be read, written, made, renamed or removed, as the user is told it: a
// Persian cause, decided from the system's error number and the kind of failure Qt recorded,
// never from an error text (Qt's texts are translated, the system's depend on its language).
// The texts go to the log only.
namespace FileFailure {

// The cause that a system error stands for (an errno value, or an error code of the
// filesystem library). `systemText` is logged with it.
QString cause(const std::error_code &error, const QString &systemText = {});
QString causeOfErrno(int errorNumber);

// The cause of the last failure of `file`, with `errorNumber` the system's error number of
// that failed call (0 when Qt decided the failure itself, e.g. a folder opened as a file).
QString cause(const QFileDevice &file, int errorNumber);
// The same with the system's error number as it stands now (errno; the last error on
// Windows): call it right after the failed call on `file`, before anything else touches files.
QString cause(const QFileDevice &file);

// The cause of a failed write to `file`, right after the failed call. A write that stops
// part-way is told by no system error at all (Qt keeps none for it): the disk is full.
QString causeOfWrite(const QFileDevice &file);

// The system's error number of the last failed call on this thread.
int lastSystemError();

// "The disk is full."
QString diskFull();

} // namespace FileFailure
