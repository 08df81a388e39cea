/*
 * Compares two files byte by byte, in 1 MiB chunks read in step. A size difference ends the
 * comparison before any byte is read.
 */
#include "SameBytes.h"

#include "FileFailure.h"

#include <QFile>

bool SameBytes(const QString &first, const QString &second, QString *readError)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
        if (readError)
            *readError = FileFailure::cause(a.isOpen() ? b : a);
        return false;
    }
    if (a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray chunk = a.read(1 << 20);
        if (chunk.isEmpty()) {
            if (readError)
                *readError = FileFailure::cause(a);
            return false;
        }
        // Reading from b exactly as many bytes as a gave keeps both files at the same position.
        if (b.read(chunk.size()) != chunk)
            return false;
    }
    return true;
}
