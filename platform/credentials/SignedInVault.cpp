/*
 * Keeps the signed-in vault key in one process-wide slot guarded by a mutex. install and close
 * replace it. key gives a plain pointer, and hold gives a shared copy that outlives later
 * replacements.
 */
#include "SignedInVault.h"

#include "VaultKey.h"

#include <mutex>

namespace {

struct Current
{
    std::mutex lock;
    std::shared_ptr<const VaultKey> key;
};

// Destroyed, and so wiped, at the latest when the program ends.
Current &current()
{
    static Current vault;
    return vault;
}

void replace(std::shared_ptr<const VaultKey> key)
{
    // Declared before the guard so that it is destroyed after the lock is released: the old key is
    // let go outside the mutex.
    std::shared_ptr<const VaultKey> previous;
    const std::lock_guard guard(current().lock);
    previous.swap(current().key);
    current().key = std::move(key);
}

} // namespace

namespace SignedInVault {

void install(std::unique_ptr<VaultKey> key)
{
    replace(std::move(key));
}

void close()
{
    replace(nullptr);
}

const VaultKey *key()
{
    const std::lock_guard guard(current().lock);
    // The pointer is valid only until the next install or close.
    return current().key.get();
}

std::shared_ptr<const VaultKey> hold()
{
    const std::lock_guard guard(current().lock);
    return current().key;
}

} // namespace SignedInVault
