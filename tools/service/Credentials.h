#pragma once
// What a request signs in or registers with: `account_type` "tavelin" with `mailaddress` and
// `password`, or a social network ("twitter", "facebook", "tencent") with the account's `sns_id` and
// the network's token (Twitter `token_key` and `token_secret`, the others `access_token`), which the
// service has the network confirm (SocialProof.h); and what a new mail address or password must be.
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace service {

inline constexpr std::size_t kLongestMail = 254;
inline constexpr std::size_t kLongestPassword = 128;
inline constexpr std::size_t kLongestAccountType = 16;
inline constexpr std::size_t kLongestSocialValue = 512;  // an account's id or a token
inline constexpr std::size_t kShortestPassword = 6;         // UTF-16 units, as the application counts
inline constexpr std::size_t kLongestPasswordCharacters = 15;
// The refusal of a wrong password, and of a social token its network does not confirm.
inline constexpr const char* kWrongCredentials = "The mail address or the password is not correct.";

struct Credentials {
    std::string type;
    std::string mail;      // "tavelin"
    std::string password;  // "tavelin"
    std::string snsID;     // a social network
    std::string token;        // a social network: Twitter's `token_key`, the others' `access_token`
    std::string tokenSecret;  // Twitter's `token_secret`
    std::string refusal;   // why the request cannot sign in: an unknown type or a missing token; "" when it can

    bool isMail() const { return type == "tavelin"; }
};

// Reads the credentials; a value of the wrong type or too long throws BadParameter.
Credentials readCredentials(const kit::Dict& params);

// "twitter", "facebook" or "tencent".
bool isSocialNetwork(std::string_view type);
// "local@domain.tld": well-formed UTF-8 with one "@", both sides filled, a domain of two labels at
// least, none empty (no dot leads, ends or doubles), and no space, control or invisible formatting
// character (a zero-width space, a soft hyphen, a direction mark...). Letters of any script pass.
bool isMailAddress(std::string_view mail);
// Whether a new password's length is one an account takes: kShortestPassword to
// kLongestPasswordCharacters UTF-16 units.
bool isPasswordLength(std::string_view password);

}  // namespace service
