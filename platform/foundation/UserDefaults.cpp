/*
 * Keeps a preference dictionary behind one non-recursive mutex: the first access loads the file,
 * each change rewrites the whole archive, and registered defaults answer only for keys with no
 * stored value. loadLocked and writeLocked assume mutex_ is already held, and the typed getters
 * lock only through objectForKey, so no method may call a locking one while holding mutex_.
 */
#include "foundation/UserDefaults.h"

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/FileIO.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Sandbox.h"

namespace kit {
namespace {

std::filesystem::path standardFile() { return Sandbox::current().preferences() / "app.tavelin.plist"; }

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file, bool ownerOnly)
    : file_(std::move(file)), ownerOnly_(ownerOnly) {}

UserDefaults& UserDefaults::standard() {
    // Built on first call; resetStandard rebinds this same object, so references already handed
    // out stay valid.
    static UserDefaults defaults(standardFile(), false);
    return defaults;
}

void UserDefaults::resetStandard() { standard().rebind(standardFile()); }

std::unique_ptr<UserDefaults> UserDefaults::open(std::filesystem::path file, bool ownerOnly) {
    return std::unique_ptr<UserDefaults>(new UserDefaults(std::move(file), ownerOnly));
}

void UserDefaults::rebind(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    // Clearing loaded_ makes the next access read the new file; an unwritten change meant for the
    // old file is dropped, not written.
    loaded_ = false;
    stored_ = {};
    dirty_ = false;
    registered_ = {};
}

void UserDefaults::loadLocked() const {
    if (loaded_) return;
    loaded_ = true;
    auto bytes = files::read(file_);
    // A missing file is an empty store, not an error, and is left where it is.
    if (!bytes && files::kindOf(file_) == files::Kind::Missing) return;
    if (bytes) {
        if (auto value = KeyedArchive::unarchive(*bytes); value && value->isDict()) {
            stored_ = std::move(*value->asDict());
            return;
        }
    }
    // Anything else (unreadable, or not a dictionary) is set aside and logged; stored_ stays
    // empty, and loaded_ is already set, so this happens once.
    auto aside = files::setAside(file_);
    std::string outcome = aside.empty() ? "it could not be moved aside" : "kept as " + aside.string();
    std::fprintf(stderr, "%s is not a readable store; %s\n", file_.c_str(), outcome.c_str());
}

bool UserDefaults::writeLocked() {
    Data bytes = KeyedArchive::archive(Value(stored_));
    // An empty archive counts as a failed write, leaving dirty_ set for synchronize() to retry.
    dirty_ = bytes.empty() || !files::writeAtomically(file_, bytes, ownerOnly_);
    return !dirty_;
}

void UserDefaults::registerDefaults(const Dict& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_.set(key, value);
}

Dict UserDefaults::storedValues() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return stored_;
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (const Value* value = stored_.find(key)) return *value;
    // Registered values answer only when no stored value exists, even when the stored one reads as
    // 0 or "".
    return registered_[key];
}

Value UserDefaults::objectForKey(std::string_view key, std::string_view member) const {
    std::lock_guard lock(mutex_);
    loadLocked();
    const Value* value = stored_.find(key);
    if (!value) value = registered_.find(key);
    return value ? (*value)[member] : Value();
}

std::string UserDefaults::stringForKey(std::string_view key) const { return objectForKey(key).stringValue(); }

std::int64_t UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }

double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }

std::optional<Dict> UserDefaults::dictionaryForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (Dict* dict = value.asDict()) return std::move(*dict);
    return std::nullopt;
}

std::optional<Array> UserDefaults::arrayForKey(std::string_view key) const {
    Value value = objectForKey(key);
    if (Array* array = value.asArray()) return std::move(*array);
    return std::nullopt;
}

bool UserDefaults::setObject(Value value, std::string_view key) {
    // Archived before taking the lock, so a value the archive cannot hold is refused without
    // loading or changing the store.
    if (!value.isNull() && KeyedArchive::archive(value).empty()) return false;
    std::lock_guard lock(mutex_);
    loadLocked();
    const Value* current = stored_.find(key);
    if (value.isNull()) {
        if (!current) return true;
        stored_.erase(key);
    } else {
        if (current && *current == value) return true;
        stored_.set(std::string(key), std::move(value));
    }
    // A failed write still returns true: the change is held in memory and dirty_ lets
    // synchronize() retry.
    writeLocked();
    return true;
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    return !dirty_ || writeLocked();
}

}  // namespace kit
