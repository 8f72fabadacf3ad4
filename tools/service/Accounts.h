#pragma once
// Accounts and their sessions. A password is kept only as a salted PBKDF2-SHA256 digest and a
// session token only as its SHA-256, so the data file holds neither in clear. Tokens are 32 random
// bytes written as 64 hexadecimal digits. A session ends when it is closed, when the account's
// password or mail address changes in another session, or kSessionLifetime after it was opened.
// Deriving a digest is slow on purpose: the functions that derive take no store, so that a route
// runs them without the service's write lock (Session::unlocked) and checks after that what it
// read is still so.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace service {

class Store;

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string status;  // "standard", "beginner", "wait" or another kind of member
};

struct NewAccount {
    std::string mail;  // "" for a user who signed up through a social network only
    std::string password;
    std::string name;
    std::string status = "standard";
    std::string image;  // picture name
    std::string created;
    std::string storedDigest;  // kept as the password's digest instead of deriving one when set
    // With neither a password nor a digest, the digest is "", which no password gives.
};

// The PBKDF2 rounds of the digests derived from now on (a stored digest names its own). Tests lower
// them: they do not study the derivation, which is slow on purpose. Any thread.
inline constexpr int kPasswordRounds = 100'000;
void setPasswordRounds(int rounds);
int passwordRounds();
// Called with the rounds of each derivation as it starts, on the deriving thread: tests count what
// a sign-in costs and hold one mid-way. None by default. Any thread.
void setDerivationHook(std::function<void(int rounds)> hook);

// Thirty days: a stolen token serves no longer than that, and a person signs in again about once
// a month, which a mail address or a social network does in a few taps.
inline constexpr double kSessionLifetime = 30 * 24 * 60 * 60;

// The service's clock: seconds since 1970, the system's unless a test gives the server another.
using ServiceClock = std::function<double()>;
double systemSeconds();

std::int64_t addAccount(Store& store, const NewAccount& account);
// A new salted digest of the password (slow).
std::string passwordDigest(std::string_view password);
// Whether `password` gives the stored digest (slow). An empty or malformed digest (an unknown
// address, a withdrawn account) costs as much as a real one and matches nothing, so the time of
// an answer tells nothing about the account.
bool passwordMatches(std::string_view storedDigest, std::string_view password);
// Mail addresses are one address whatever the case of their ASCII letters: an address is taken,
// found and counted that way, and kept as it was given. Rows from before that differ only so each
// keep signing in with their own spelling.
// The account of a mail address with its stored digest, the one spelt exactly so first (then the
// oldest); nothing when no user has the address.
struct MailAccount {
    Account account;
    std::string digest;
};
std::optional<MailAccount> mailAccount(Store& store, std::string_view mail);
// The user's stored digest ("" when there is no such user).
std::string passwordDigestOf(Store& store, std::int64_t userID);
// Whether a user other than `exceptUser` (0: anyone) has this mail address.
bool hasMailAddress(Store& store, std::string_view mail, std::int64_t exceptUser = 0);
// The user's mail address; nothing while the user has no mail account.
std::optional<std::string> mailAddressOf(Store& store, std::int64_t userID);
// Gives the user a mail account: the address and the digest of the password it signs in with.
void setMailAccount(Store& store, std::int64_t userID, std::string_view mail, std::string_view digest);
// Links a social network's account to a user, replacing the user's earlier account of that network,
// and the account such a link signs in as.
void linkSocialAccount(Store& store, std::string_view network, std::string_view snsID, std::int64_t userID);
std::optional<Account> accountForSocial(Store& store, std::string_view network, std::string_view snsID);
// A fresh token that signs in as the user until the session ends; `accountType` is the way it
// signed in ("tavelin", "twitter", "facebook" or "tencent"), `now` the service's clock. Sessions
// that have ended by age are cleared out.
std::string openSession(Store& store, std::int64_t userID, std::string_view accountType = "tavelin",
                        double now = systemSeconds());
// The way the session of a token signed in ("tavelin" when not told).
std::string loginAccountType(Store& store, std::string_view token);
// Ends the session of a token.
void closeSession(Store& store, std::string_view token);
// Gives the user the password of that digest, ending every session of the user but the one of
// `keptToken`.
void setPasswordDigest(Store& store, std::int64_t userID, std::string_view digest, std::string_view keptToken);
// Gives the user that mail address (where a password reissue goes), ending every session of the
// user but the one of `keptToken`.
void setMailAddress(Store& store, std::int64_t userID, std::string_view mail, std::string_view keptToken);
// The account a token signs in as at `now`; nothing for an empty, unknown, closed or ended token.
std::optional<Account> accountForToken(Store& store, std::string_view token, double now = systemSeconds());

}  // namespace service
