/*
 * Appends one quoted, CRLF-ended UTF-8 password line to a file and reports any open or write
 * failure through FileFailure.
 */
#include "PasswordFile.h"

#include "files/FileFailure.h"

#include <QFile>

using namespace Qt::StringLiterals;

bool AppendPasswordLine(const QString &path, const QString &password, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = FileFailure::cause(file);
        return false;
    }
    // This is the size before the append. A short or unflushed write is cut back to it, so no half
    // line stays in the file.
    const qint64 formerSize = file.size();
    const QByteArray line = (u'"' + password + u"\"\r\n"_s).toUtf8();
    const bool written = file.write(line) == line.size() && file.flush();
    if (!written) {
        if (error)
            *error = FileFailure::causeOfWrite(file);
        file.resize(formerSize);
    }
    file.close();
    return written;
}
