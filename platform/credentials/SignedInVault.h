#pragma once

#include <memory>

class VaultKey;

// The key of the signed-in user's website passwords, held for the program while the user is
// signed in: installed by the sign-in and by a password change, closed (wiped) when the main
// window closes and when the program ends.
namespace SignedInVault {

void install(std::unique_ptr<VaultKey> key);
void close();
// The key, or null while nobody is signed in.
const VaultKey *key();

} // namespace SignedInVault
