/*
 * Reads take the shared mutex and then lease a connection from the reader pool, while writes take
 * the mutex exclusively over the single writing connection. Writing::unlocked drops that exclusive
 * hold around slow work, calling a test hook first.
 */
#include "StoreAccess.h"

#include <utility>

#include "Store.h"

namespace service {

StoreAccess::StoreAccess(std::unique_ptr<Store> writer, std::filesystem::path file)
    : writer_(std::move(writer)), readers_(std::move(file)) {}

namespace {

std::mutex unlockedHookMutex;
std::function<void()> unlockedHook;

}  // namespace

void setUnlockedHook(std::function<void()> hook) {
    std::lock_guard lock(unlockedHookMutex);
    unlockedHook = std::move(hook);
}

void StoreAccess::Writing::unlocked(const std::function<void()>& work) {
    lock_.unlock();
    std::function<void()> hook;
    {
        std::lock_guard lock(unlockedHookMutex);
        // The hook is copied under its own mutex and called outside it, so a hook may itself call
        // setUnlockedHook without deadlocking.
        hook = unlockedHook;
    }
    if (hook) hook();
    work();  // a failure here is answered without the data held
    lock_.lock();
}

StoreAccess::Reading StoreAccess::read() {
    std::shared_lock lock(mutex_);
    return Reading(std::move(lock), readers_.lease());
}

std::optional<StoreAccess::Reading> StoreAccess::readAtOnce(std::uint64_t steps) {
    std::shared_lock lock(mutex_, std::try_to_lock);
    if (!lock) return std::nullopt;
    // The shared lock is taken before leasing. When no reader is idle, returning nothing releases
    // that lock again.
    auto reader = readers_.leaseIdle(steps);
    if (!reader) return std::nullopt;
    return Reading(std::move(lock), std::move(*reader));
}

StoreAccess::Writing StoreAccess::write() { return Writing(std::unique_lock(mutex_), *writer_); }

std::shared_lock<std::shared_mutex> StoreAccess::holdShared() { return std::shared_lock(mutex_); }

}  // namespace service
