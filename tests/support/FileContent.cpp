/*
 * Reads and writes whole files for tests, turning a failed read into a marker and a failed write
 * into false.
 */
#include "FileContent.h"

#include <QFile>

QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFileContent(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A short write counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
