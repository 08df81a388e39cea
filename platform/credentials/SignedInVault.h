#pragma once

#include <memory>

class VaultKey;

// The key of the signed-in user's website passwords, held for the program while the user is
// signed in: installed by the sign-in and by a password change, closed (wiped) when the main
// window closes and when the program ends.
namespace SignedInVault {

void install(std::unique_ptr<VaultKey> key);
void close();
// The key, or null while nobody is signed in. For the window's thread, where the key is
// installed and closed: another thread takes a hold() of its own.
const VaultKey *key();
// A hold on the key as it is now, or null: it stays open for its holder, on any thread, after
// the key is closed or replaced, and is wiped when the last holder lets go.
std::shared_ptr<const VaultKey> hold();

} // namespace SignedInVault
