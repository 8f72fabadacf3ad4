/*
 * Stores secrets in a UserDefaults store opened over the sandbox's keychain file, with one
 * dictionary per service that maps account to secret. Every member function takes mutex_ before
 * touching store_, and resetShared swaps in a newly opened store under that same lock.
 */
#include "foundation/Keychain.h"

#include "foundation/FileIO.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"

namespace kit {
namespace {

// A store found readable by others (copied in, or its mode changed) is made owner-only again.
std::unique_ptr<UserDefaults> openStore() {
    const auto file = Sandbox::current().keychain() / "items";
    // Permissions are narrowed before the store is opened, so the file is owner-only by the time
    // it is read.
    files::restrictToOwner(file);
    return UserDefaults::open(file, /*ownerOnly=*/true);
}

}  // namespace

Keychain::Keychain() : store_(openStore()) {}

Keychain::~Keychain() = default;

Keychain& Keychain::shared() {
    static Keychain keychain;
    return keychain;
}

void Keychain::resetShared() {
    Keychain& keychain = shared();
    std::lock_guard lock(keychain.mutex_);
    keychain.store_ = openStore();
}

std::string Keychain::read(std::string_view service, std::string_view account) const {
    std::lock_guard lock(mutex_);
    return store_->objectForKey(service, account).stringValue();
}

bool Keychain::contains(std::string_view service, std::string_view account) const {
    std::lock_guard lock(mutex_);
    return store_->objectForKey(service, account).isString();
}

bool Keychain::write(std::string_view service, std::string_view account, std::string_view value) {
    std::lock_guard lock(mutex_);
    Dict items = store_->dictionaryForKey(service).value_or(Dict());
    items.set(std::string(account), value);
    // The whole service dictionary is rewritten; && skips synchronize when setObject fails.
    return store_->setObject(std::move(items), service) && store_->synchronize();
}

bool Keychain::remove(std::string_view service, std::string_view account) {
    std::lock_guard lock(mutex_);
    auto items = store_->dictionaryForKey(service);
    if (!items || !items->erase(account)) return false;
    // Removing a service's last account stores a null Value in place of an empty dictionary.
    store_->setObject(items->empty() ? Value() : Value(std::move(*items)), service);
    return store_->synchronize();
}

}  // namespace kit
