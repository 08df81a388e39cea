#pragma once

#include <QByteArray>
#include <QString>

// Every page of an encrypted database file decrypted with its passphrase, free pages and
// unused space included: the bytes anyone holding that passphrase can read from the file,
// whatever the database engine would show. The file format is the engine's default one
// (PBKDF2-HMAC-SHA512 key, AES-256-CBC pages of 4096 bytes with a 16-byte IV and a 64-byte
// HMAC at their end). Empty, with the cause in *error, when the file cannot be read or does
// not decrypt to a database.
QByteArray DecryptedPages(const QString &filePath, const QString &passphrase, QString *error = nullptr);
