#pragma once

#include <QByteArray>
#include <QString>
#include <sodium.h>

// What the secrets made with libsodium share: the library's start, the cost of the slow hash
// and key derivation, and a buffer for plain secrets that is wiped when it goes out of scope.
namespace SodiumSecrets {

// One slow hash or derivation per sign-in, answer or password change.
inline constexpr auto OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
inline constexpr auto MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// False when the library could not start (no source of random numbers).
inline bool ready()
{
    static const bool started = sodium_init() >= 0;
    return started;
}

// Bytes of a plain secret (its UTF-8 text, or room for one), wiped when they go out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    explicit SecretBytes(qsizetype size) : m_bytes(size, '\0') {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }
    // The first `length` bytes as text; all of them when `length` is negative.
    QString text(qsizetype length = -1) const
    {
        return QString::fromUtf8(m_bytes.constData(), length < 0 ? m_bytes.size() : length);
    }

private:
    QByteArray m_bytes;
};

} // namespace SodiumSecrets
