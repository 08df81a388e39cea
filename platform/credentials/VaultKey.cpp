/*
 * Derives a key from a password with Argon2id into libsodium's guarded memory, then seals and
 * opens texts with XChaCha20-Poly1305. A sealed text is the prefix followed by base64 of nonce,
 * ciphertext and tag. sealedBytes parses that form for both isSealed() and open(). seal() and
 * open() use m_bytes, so they need a key made by derive().
 */
#include "VaultKey.h"
#include "SodiumSecrets.h"

#include <sodium.h>

using namespace Qt::StringLiterals;
using namespace SodiumSecrets;

namespace {

constexpr auto SealedPrefix = "kvs1:"_L1;
constexpr size_t KeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t TagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Returns the decoded bytes only when the prefix is present, the base64 is valid, and there is
// room for a nonce and a tag (24 + 16 = 40 bytes; an empty password seals to exactly 40).
std::optional<QByteArray> sealedBytes(const QString &stored)
{
    if (!stored.startsWith(SealedPrefix))
        return std::nullopt;
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QStringView(stored).mid(SealedPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < qsizetype(NonceBytes + TagBytes))
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

VaultKey::VaultKey() = default;

VaultKey::~VaultKey()
{
    sodium_free(m_bytes); // wipes the key before it gives the memory back
}

qsizetype VaultKey::saltSize()
{
    return crypto_pwhash_SALTBYTES;
}

QByteArray VaultKey::newSalt()
{
    QByteArray salt(saltSize(), '\0');
    if (ready())
        randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

std::unique_ptr<VaultKey> VaultKey::derive(const QString &password, const QByteArray &salt)
{
    // Null when the library did not start or the salt size differs from saltSize().
    if (!ready() || salt.size() != saltSize())
        return nullptr;
    std::unique_ptr<VaultKey> key(new VaultKey);
    key->m_bytes = static_cast<unsigned char *>(sodium_malloc(KeyBytes));
    if (!key->m_bytes)
        return nullptr;
    // The UTF-8 copy of the password is wiped when derive() returns, whether it succeeds or not.
    SecretBytes secret(password);
    if (crypto_pwhash(key->m_bytes, KeyBytes, secret.data(), secret.size(),
                      reinterpret_cast<const unsigned char *>(salt.constData()), OpsLimit, MemLimit,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return nullptr;
    // From here on the key can be read but not written.
    sodium_mprotect_readonly(key->m_bytes);
    return key;
}

bool VaultKey::isSealed(const QString &stored)
{
    return sealedBytes(stored).has_value();
}

QString VaultKey::sealedPrefix()
{
    return SealedPrefix;
}

QString VaultKey::seal(const QString &plain) const
{
    SecretBytes message(plain);
    // Layout is nonce, then ciphertext with its tag: a 5-byte UTF-8 password needs 24 + 5 + 16 =
    // 45 bytes.
    QByteArray sealed(qsizetype(NonceBytes + message.size() + TagBytes), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A fresh nonce on each call, so sealing the same password twice gives different texts.
    randombytes_buf(nonce, NonceBytes);
    unsigned long long written = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + NonceBytes, &written, message.bytes(),
                                                   message.size(), nullptr, 0, nullptr, nonce, m_bytes) != 0)
        return {};
    return SealedPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> VaultKey::open(const QString &stored) const
{
    const std::optional<QByteArray> sealed = sealedBytes(stored);
    if (!sealed)
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed->constData());
    // sealedBytes guarantees at least nonce plus tag bytes, so neither subtraction wraps: 45 bytes
    // give cipherSize 21 and a 5-byte plain buffer.
    const auto cipherSize = static_cast<unsigned long long>(sealed->size()) - NonceBytes;
    SecretBytes plain(qsizetype(cipherSize - TagBytes));
    unsigned long long read = 0;
    // Fails when the tag does not verify, that is, under another key or after any change to the
    // bytes.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.bytes(), &read, nullptr, nonce + NonceBytes,
                                                   cipherSize, nullptr, 0, nonce, m_bytes) != 0)
        return std::nullopt;
    return plain.text(qsizetype(read));
}
