#pragma once
// Generic password items, one secret text per service and account, kept in the sandbox's private
// keychain folder (mode 0700) in a file only its owner may read (mode 0600, set back each time the
// store is opened when found wider). Every change is on disk before write() or remove() returns
// true. A store that cannot be read is set aside and the keychain starts empty. Secrets are never
// logged. Safe to use from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kit {

class UserDefaults;

class Keychain {
public:
    static Keychain& shared();
    static void resetShared();  // re-binds to the current sandbox; forgets what it held in memory

    std::string read(std::string_view service, std::string_view account) const;  // "" when missing
    bool contains(std::string_view service, std::string_view account) const;
    bool write(std::string_view service, std::string_view account, std::string_view value);  // adds or updates
    bool remove(std::string_view service, std::string_view account);  // false when missing or not saved

    ~Keychain();

private:
    Keychain();
    mutable std::mutex mutex_;
    std::unique_ptr<UserDefaults> store_;  // service → {account → secret}
};

}  // namespace kit
