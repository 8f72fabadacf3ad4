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
    std::string mail;
    std::string password;
    std::string name;
    std::string status = "standard";
    std::string image;  // picture name
    std::string created;
};

std::int64_t addAccount(Store& store, const NewAccount& account);
// A fresh token that signs in as the user until the session is closed.
std::string openSession(Store& store, std::int64_t userID);
// The account a token signs in as; nothing for an empty, unknown or closed token.
std::optional<Account> accountForToken(Store& store, std::string_view token);

}  // namespace service
