#pragma once
// Accounts and their sessions. A password is kept only as a salted PBKDF2-SHA256 digest and a
// session token only as its SHA-256, so the data file holds neither in clear. Tokens are 32 random
// bytes written as 64 hexadecimal digits.
#include <cstdint>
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
    std::string storedDigest;  // kept as the password's digest instead of hashing `password` when set
};

// The PBKDF2 rounds of the digests derived from now on (a stored digest names its own). Tests lower
// them: they do not study the derivation, which is slow on purpose. Any thread.
inline constexpr int kPasswordRounds = 100'000;
void setPasswordRounds(int rounds);
int passwordRounds();

std::int64_t addAccount(Store& store, const NewAccount& account);
// The account a mail address and password sign in as; nothing when either does not match.
std::optional<Account> accountForPassword(Store& store, std::string_view mail, std::string_view password);
// Whether a user has this mail address.
bool hasMailAddress(Store& store, std::string_view mail);
// The user's mail address; nothing while the user has no mail account.
std::optional<std::string> mailAddressOf(Store& store, std::int64_t userID);
// Gives the user a mail account: the address and the password it signs in with.
void setMailAccount(Store& store, std::int64_t userID, std::string_view mail, std::string_view password);
// Links a social network's account to a user, replacing the user's earlier account of that network,
// and the account such a link signs in as.
void linkSocialAccount(Store& store, std::string_view network, std::string_view snsID, std::int64_t userID);
std::optional<Account> accountForSocial(Store& store, std::string_view network, std::string_view snsID);
// A fresh token that signs in as the user until the session is closed; `accountType` is the way it
// signed in ("tavelin", "twitter", "facebook" or "tencent").
std::string openSession(Store& store, std::int64_t userID, std::string_view accountType = "tavelin");
// The way the session of a token signed in ("tavelin" when not told).
std::string loginAccountType(Store& store, std::string_view token);
// Ends the session of a token.
void closeSession(Store& store, std::string_view token);
// Whether the user's password is `password`.
bool passwordMatchesUser(Store& store, std::int64_t userID, std::string_view password);
void setPassword(Store& store, std::int64_t userID, std::string_view password);
// The account a token signs in as; nothing for an empty, unknown or closed token.
std::optional<Account> accountForToken(Store& store, std::string_view token);

}  // namespace service
