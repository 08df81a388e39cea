#pragma once

#include <QString>
#include <system_error>

class QFileDevice;

// Why a file could not be read, written, made, renamed or removed, as the user is told it: a
// Persian cause. The system's own description (English on most systems) goes to the log only.
namespace FileFailure {

// The cause that a system error stands for (an errno value, or an error code of the
// filesystem library). `systemText` is logged with it.
QString cause(const std::error_code &error, const QString &systemText = {});
QString causeOfErrno(int errorNumber);

// The cause of the last failure of `file`: Qt records the system's description in its error
// text, which is recognised here.
QString cause(const QFileDevice &file);
// The same for an error text of Qt's that holds the system's description.
QString causeOfSystemText(const QString &systemText);

// The cause of a failed write to `file`. A write that stops part-way is told by no system
// error at all (Qt keeps none for it): the disk is full.
QString causeOfWrite(const QFileDevice &file);

// "The disk is full."
QString diskFull();

} // namespace FileFailure
