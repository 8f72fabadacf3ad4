#pragma once
// Preferences kept as a dictionary of property-list values in a keyed-archive file; the standard
// store lives in the sandbox's Library/Preferences. The file is read on first use. Every change is
// written through at once (atomically), so what was set survives the process ending at any moment;
// when a write fails the store stays dirty and synchronize() tries again. A file that cannot be
// read as a dictionary is set aside beside itself and the store starts empty.
// Registered defaults are volatile and answer only for keys that hold no stored value.
// Typed getters coerce the way the platform does ("12" reads as 12, a number as its decimal text,
// "YES" as true); a missing key reads as "", 0 or false. Safe to use from any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit {

class UserDefaults {
public:
    static UserDefaults& standard();
    // Re-binds the standard store to the current sandbox and forgets everything it held in memory,
    // registered defaults included.
    static void resetStandard();
    // A store of its own in `file`, written with mode 0600 when `ownerOnly`.
    static std::unique_ptr<UserDefaults> open(std::filesystem::path file, bool ownerOnly = false);

    // Merged into the registered defaults; a key already registered takes the new value.
    void registerDefaults(const Dict& defaults);

    Value objectForKey(std::string_view key) const;  // stored, else registered, else null
    // The member of the dictionary under `key` (stored, else registered), read in place; null when none.
    Value objectForKey(std::string_view key, std::string_view member) const;
    std::string stringForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::optional<Dict> dictionaryForKey(std::string_view key) const;
    std::optional<Array> arrayForKey(std::string_view key) const;
    Dict storedValues() const;  // every key set, without the registered defaults

    // A null value removes the key. False, and nothing changes, when the value holds something a
    // keyed archive cannot keep (an image or an error).
    bool setObject(Value value, std::string_view key);
    void setString(std::string value, std::string_view key) { setObject(std::move(value), key); }
    void setInteger(std::int64_t value, std::string_view key) { setObject(value, key); }
    void setDouble(double value, std::string_view key) { setObject(value, key); }
    void setBool(bool value, std::string_view key) { setObject(value, key); }
    void removeObjectForKey(std::string_view key) { setObject(Value(), key); }

    // Writes the store if a change is not on disk yet; true when the file holds every change.
    bool synchronize();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

private:
    UserDefaults(std::filesystem::path file, bool ownerOnly);
    void rebind(std::filesystem::path file);
    void loadLocked() const;
    bool writeLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    bool ownerOnly_;
    mutable bool loaded_ = false;
    mutable Dict stored_;
    bool dirty_ = false;
    Dict registered_;
};

}  // namespace kit
