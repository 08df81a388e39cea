#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

// A digest of the file's bytes, to show that something left a file exactly as it was; empty
// when the file cannot be read. Header only.
inline QByteArray FileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}
