#include "SignedInVault.h"

#include "VaultKey.h"

namespace {

// Destroyed, and so wiped, at the latest when the program ends.
std::unique_ptr<VaultKey> &current()
{
    static std::unique_ptr<VaultKey> key;
    return key;
}

} // namespace

namespace SignedInVault {

void install(std::unique_ptr<VaultKey> key)
{
    current() = std::move(key);
}

void close()
{
    current().reset();
}

const VaultKey *key()
{
    return current().get();
}

} // namespace SignedInVault
