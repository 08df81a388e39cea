#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// The key that seals the website passwords, derived from the sign-in password and a salt of
// its own. Its bytes live in locked memory that is never swapped out and is wiped when the key
// goes away. A sealed value is a text: a fixed prefix naming the scheme, then base64 of a
// fresh random nonce and the authenticated ciphertext.
class VaultKey
{
public:
    ~VaultKey();
    VaultKey(const VaultKey &) = delete;
    VaultKey &operator=(const VaultKey &) = delete;

    // The key of `password` with `salt` (saltSize() bytes); null when it cannot be made
    // (a salt of the wrong size, or not enough memory).
    static std::unique_ptr<VaultKey> derive(const QString &password, const QByteArray &salt);
    // A new random salt for derive().
    static QByteArray newSalt();
    static qsizetype saltSize();

    // True when `stored` has the form of a sealed value (it may still not open with this key).
    static bool isSealed(const QString &stored);
    // The text every sealed value begins with.
    static QString sealedPrefix();

    // The sealed form of `plain`; empty when it cannot be made.
    QString seal(const QString &plain) const;
    // The plain value of `sealed`; nothing when it is not sealed under this key or was altered.
    std::optional<QString> open(const QString &sealed) const;

private:
    VaultKey();
    unsigned char *m_bytes = nullptr;
};
