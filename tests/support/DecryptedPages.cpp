/*
 * Reads an encrypted database file whole, derives one key from the passphrase and the 16-byte salt
 * at the start of the file, and decrypts each 4096-byte page separately with AES-256-CBC, taking
 * the IV from the page's own reserved tail. The decrypted pages are appended in file order, and
 * the first page yields 16 bytes fewer because the salt takes its place. The result is accepted
 * only if its first two bytes give the page size, as a database header does. Without padding, CBC
 * turns any key into some output, so that check is what rejects a wrong passphrase.
 */
#include "DecryptedPages.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {

constexpr int PageSize = 4096;
constexpr int SaltSize = 16;
constexpr int ReservedSize = 80; // IV and HMAC, rounded up to whole cipher blocks
constexpr int KdfIterations = 256000;
constexpr int KeySize = 32;

QByteArray failed(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return {};
}

// Padding is turned off because each encrypted area is an exact number of 16-byte blocks: 4096 -
// 80 = 4016 = 251 blocks, and 4000 = 250 blocks on the first page. The final check requires that
// every input byte came out.
bool decrypt(const unsigned char *key, const char *iv, const char *in, int size, char *out)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    int written = 0;
    int last = 0;
    return context &&
           EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key,
                              reinterpret_cast<const unsigned char *>(iv)) == 1 &&
           EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
           EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(out), &written,
                             reinterpret_cast<const unsigned char *>(in), size) == 1 &&
           EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(out) + written, &last) == 1 &&
           written + last == size;
}

} // namespace

QByteArray DecryptedPages(const QString &filePath, const QString &passphrase, QString *error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, file.errorString());
    const QByteArray bytes = file.readAll();
    if (bytes.size() < PageSize || bytes.size() % PageSize != 0)
        return failed(error, QStringLiteral("not a whole number of pages: %1 bytes").arg(bytes.size()));

    const QByteArray secret = passphrase.toUtf8();
    unsigned char key[KeySize];
    // The salt is the file's first SaltSize bytes. One key serves every page, so it is derived
    // only once, before the loop.
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()), SaltSize, KdfIterations,
                          EVP_sha512(), KeySize, key) != 1)
        return failed(error, QStringLiteral("key derivation failed"));

    QByteArray plain;
    plain.reserve(bytes.size());
    for (qsizetype page = 0; page < bytes.size(); page += PageSize) {
        // The first page keeps the salt in place of the start of the database header.
        const int skip = page == 0 ? SaltSize : 0;
        const int size = PageSize - ReservedSize - skip;
        const char *at = bytes.constData() + page;
        QByteArray out(size, '\0');
        // The IV is the first 16 bytes of the reserved area, at offset 4016 of each page. The
        // ciphertext starts after the salt on page 1 and at the page start elsewhere. Pages are
        // numbered from 1 in the message.
        if (!decrypt(key, at + PageSize - ReservedSize, at + skip, size, out.data()))
            return failed(error, QStringLiteral("page %1 does not decrypt").arg(page / PageSize + 1));
        plain += out;
    }
    // The page size, big-endian, opens what follows the header's first 16 bytes.
    if (static_cast<unsigned char>(plain.at(0)) != PageSize >> 8 || plain.at(1) != 0)
        return failed(error, QStringLiteral("the passphrase does not open the file"));
    return plain;
}
