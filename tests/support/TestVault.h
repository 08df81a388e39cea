#pragma once

#include "credentials/SignedInVault.h"
#include "credentials/SitePasswords.h"
#include "credentials/VaultKey.h"

#include <QString>

// A key for the website passwords, open for the life of a test case as it is while a user is
// signed in, and closed again afterwards. Header only: the tests that use it link the
// credentials layer themselves.
class TestVault
{
public:
    explicit TestVault(const QString &password = QStringLiteral("test vault"))
    {
        SignedInVault::install(VaultKey::derive(password, VaultKey::newSalt()));
    }
    ~TestVault() { SignedInVault::close(); }
    TestVault(const TestVault &) = delete;
    TestVault &operator=(const TestVault &) = delete;

    bool isOpen() const { return SignedInVault::key() != nullptr; }
    // The stored form of `plain`, sealed under the open key.
    static QString seal(const QString &plain) { return SignedInVault::key()->seal(plain); }
    // What a stored value shows as.
    static QString shown(const QString &stored) { return SitePasswords::shownText(stored); }
};
