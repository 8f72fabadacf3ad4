#pragma once
// Slows the guessing of a password. Each try is counted as a failure where it is let through,
// before its digest is derived, so tries sent at once are counted one by one; a right password
// then clears the count. The first kFreeFailures tries in a row cost nothing more (a person
// mistypes); each one after them closes the password for twice as long as the one before, from
// 1 s up to kLongestWait (15 min): a guesser gets sixteen tries in the first twenty minutes and
// four an hour after that. While closed, a try is refused unheard, the right password too, so the
// refusal tells nothing. A count is forgotten a day after its last try. Kept in memory: a restart
// forgets it. Any thread: each try is checked and counted under one lock.
//
// The counts of accounts and of addresses no one has are kept apart. An account's count stays
// until it is cleared, a day passes or the account goes (forgetAccount): there are as many as
// accounts tried, and no number of tries on other addresses erases one. Addresses are kept up to
// a number (kMostAddresses); beyond it one is forgotten, an open one (the one tried least lately)
// before any closed one (of these, the one that opens first).
//
// Every route that checks a password goes through checkPassword, whose count is the account's
// (an address no one has counts as itself, its letters' case aside), so a sign-in and a password
// change share it and a mail change starts no new one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace service {

struct Session;

// The refusal of a try while the password is closed.
inline constexpr const char* kTooManyTriesText = "Too many failed logins with this mail address. Please try again later.";

class SignInBackOff {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr double kLongestWait = 15 * 60;
    static constexpr double kMemory = 24 * 60 * 60;
    static constexpr std::size_t kMostAddresses = 100'000;

    explicit SignInBackOff(std::size_t mostAddresses = kMostAddresses) : addresses_(mostAddresses) {}

    // Takes a try of the account's password at `now` (seconds on the service's clock), counted as
    // failed until forgetAccount(): false, counting nothing, while the account is closed.
    bool reserveAccount(std::int64_t user, double now);
    // The same for a mail address that no account has.
    bool reserveAddress(std::string_view address, double now);
    // The account's count starts again: its password was right, or the account is gone (an
    // account given its id later starts afresh).
    void forgetAccount(std::int64_t user);

private:
    // The counts of one kind of key, at most `most` of them. Not locked.
    class Counts {
    public:
        explicit Counts(std::size_t most) : most_(std::max<std::size_t>(most, 1)) {}
        bool reserve(const std::string& key, double now);
        void forget(const std::string& key);

    private:
        struct Tries {
            int count = 0;
            double last = 0;  // the latest try let through
            double closedUntil = 0;
        };
        using Order = std::set<std::pair<double, std::string_view>>;  // views of the keys of tries_

        void reopen(double now);
        void forgetFirst(Order& order);

        const std::size_t most_;
        std::map<std::string, Tries, std::less<>> tries_;
        Order open_;    // by the latest try
        Order closed_;  // by the end of the closing
    };

    std::mutex mutex_;
    Counts accounts_{SIZE_MAX};
    Counts addresses_;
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
