#pragma once
// Slows the guessing of a password. Each try is counted as a failure where it is let through,
// before its digest is derived, so tries sent at once are counted one by one; a right password
// then clears the count. The first kFreeFailures tries in a row cost nothing more (a person
// mistypes); each one after them closes the password for twice as long as the one before, from
// 1 s up to kLongestWait (15 min): a guesser gets sixteen tries in the first twenty minutes and
// four an hour after that. While closed, a try is refused unheard, the right password too, so the
// refusal tells nothing. A count is forgotten a day after its last try, and beyond kMostKeys
// counts the one tried least lately is. Kept in memory: a restart forgets it. Any thread.
//
// Every route that checks a password goes through checkPassword, whose count is the account's
// (an address no one has counts as itself), so a sign-in and a password change share it and a
// mail change starts no new one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

struct Session;

// The refusal of a try while the password is closed.
inline constexpr const char* kTooManyTriesText = "Too many failed logins with this mail address. Please try again later.";

class SignInBackOff {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr double kLongestWait = 15 * 60;
    static constexpr double kMemory = 24 * 60 * 60;
    static constexpr std::size_t kMostKeys = 100'000;

    explicit SignInBackOff(std::size_t mostKeys = kMostKeys) : mostKeys_(mostKeys) {}

    // Takes a try of the key's password at `now` (seconds on the service's clock), counted as
    // failed until succeeded(): false, counting nothing, while the key is closed.
    bool reserve(std::string_view key, double now);
    // The try was right: the key's count starts again.
    void succeeded(std::string_view key);

private:
    struct Tries {
        std::string key;
        int count = 0;
        double last = 0;  // the latest try
        double closedUntil = 0;
    };
    using Order = std::list<Tries>;  // the latest tried first

    std::mutex mutex_;
    const std::size_t mostKeys_;
    Order order_;
    std::unordered_map<std::string_view, Order::iterator> byKey_;  // keys are those of order_
};

enum class PasswordCheck { Right, Wrong, TooManyTries };

// Checks `password` against the stored digest of `user` (none: an address no one has, which
// nothing matches) through the service's back-off, `address` keying the count of no user. The
// digest is derived without the write lock, and the password is right only when the user still
// has that digest after; `whileUnlocked` then runs in the same unlocked stretch (to derive a new
// digest).
PasswordCheck checkPassword(Session& session, std::optional<std::int64_t> user, std::string_view address,
                            std::string_view password, const std::function<void()>& whileUnlocked = {});

}  // namespace service
