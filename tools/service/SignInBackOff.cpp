/*
 * Counts sign-in tries per key and makes a key wait after too many, separately for accounts (user
 * id as text) and lowercased addresses, both under one mutex. Counts keeps each key's Tries in
 * tries_. It orders keys that may try in open_ by their latest try, and waiting keys in closed_ by
 * when the wait ends. reserve first moves ended waits back to open_ and forgets open keys idle for
 * kMemory. When most_ keys are held, it evicts the first open key, or else the first closed one.
 * Every reservation counts as a try; checkPassword forgets the account's count only on a right
 * password.
 */
#include "SignInBackOff.h"

#include <algorithm>
#include <cmath>

#include "Accounts.h"
#include "Route.h"
#include "foundation/AsciiCase.h"

namespace service {

bool SignInBackOff::Counts::reserve(const std::string& key, double now) {
    reopen(now);
    while (!open_.empty() && now - open_.begin()->first >= kMemory) forgetFirst(open_);
    auto found = tries_.find(key);
    if (found == tries_.end()) {
        if (tries_.size() >= most_) forgetFirst(open_.empty() ? closed_ : open_);
        found = tries_.emplace(key, Tries{}).first;
    } else if (now < found->second.closedUntil) {
        return false;
    } else {
        open_.erase({found->second.last, found->first});
    }
    Tries& tries = found->second;
    // Past kFreeFailures tries the wait doubles from 1, capped at kLongestWait: the first try
    // beyond waits 1, the third beyond 4. The count is capped so the exponent stays bounded.
    tries.count = std::min(tries.count + 1, kFreeFailures + 64);
    tries.last = now;
    const int beyond = tries.count - kFreeFailures;
    if (beyond > 0) {
        tries.closedUntil = now + std::min(std::ldexp(1.0, beyond - 1), kLongestWait);
        closed_.emplace(tries.closedUntil, found->first);
    } else {
        open_.emplace(now, found->first);
    }
    return true;
}

void SignInBackOff::Counts::forget(const std::string& key) {
    const auto found = tries_.find(key);
    if (found == tries_.end()) return;
    open_.erase({found->second.last, found->first});
    closed_.erase({found->second.closedUntil, found->first});
    tries_.erase(found);
}

// Keys whose closing has ended at `now` are open again, in the order of their latest tries.
void SignInBackOff::Counts::reopen(double now) {
    while (!closed_.empty() && closed_.begin()->first <= now) {
        const std::string_view key = closed_.begin()->second;
        open_.emplace(tries_.find(key)->second.last, key);
        closed_.erase(closed_.begin());
    }
}

void SignInBackOff::Counts::forgetFirst(Order& order) {
    const auto key = tries_.find(order.begin()->second);
    order.erase(order.begin());
    tries_.erase(key);
}

bool SignInBackOff::reserveAccount(std::int64_t user, double now) {
    std::lock_guard lock(mutex_);
    return accounts_.reserve(std::to_string(user), now);
}

bool SignInBackOff::reserveAddress(std::string_view address, double now) {
    std::lock_guard lock(mutex_);
    return addresses_.reserve(std::string(address), now);
}

void SignInBackOff::forgetAccount(std::int64_t user) {
    std::lock_guard lock(mutex_);
    accounts_.forget(std::to_string(user));
}

PasswordCheck checkPassword(Session& session, std::optional<std::int64_t> user, std::string_view address,
                            std::string_view password, const std::function<void()>& whileUnlocked) {
    const bool heard = user ? session.backOff->reserveAccount(*user, session.now)
                            : session.backOff->reserveAddress(kit::asciiLowercase(address), session.now);
    if (!heard) return PasswordCheck::TooManyTries;
    const std::string digest = user ? passwordDigestOf(session.store, *user) : "";
    bool matches = false;
    session.unlocked([&] {
        matches = passwordMatches(digest, password);
        if (matches && whileUnlocked) whileUnlocked();
    });
    // A try by address with no user is only counted and always comes out Wrong; a digest that
    // changed while unlocked also counts as Wrong.
    if (!user || !matches || passwordDigestOf(session.store, *user) != digest) return PasswordCheck::Wrong;
    session.backOff->forgetAccount(*user);
    return PasswordCheck::Right;
}

}  // namespace service
