#include "Credentials.h"

#include <algorithm>

#include "Params.h"

namespace service {
namespace {

// The length of UTF-8 text as the application counts it, in UTF-16 units: one per character, two
// for a character beyond U+FFFF (a four-byte sequence).
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const unsigned char c : text) units += (c & 0xC0) == 0x80 ? 0 : c >= 0xF0 ? 2 : 1;
    return units;
}

}  // namespace

Credentials readCredentials(const kit::Dict& params) {
    Credentials credentials;
    credentials.type = text(params, "account_type", kLongestAccountType);
    if (credentials.isMail()) {
        credentials.mail = text(params, "mailaddress", kLongestMail);
        credentials.password = text(params, "password", kLongestPassword);
        return credentials;
    }
    if (!isSocialNetwork(credentials.type)) {
        credentials.refusal = "The account type is not known.";
        return credentials;
    }
    credentials.snsID = text(params, "sns_id", kLongestSocialValue);
    const bool twitter = credentials.type == "twitter";
    credentials.token = text(params, twitter ? "token_key" : "access_token", kLongestSocialValue);
    if (twitter) credentials.tokenSecret = text(params, "token_secret", kLongestSocialValue);
    if (credentials.snsID.empty() || credentials.token.empty() || (twitter && credentials.tokenSecret.empty()))
        credentials.refusal = "The sign-in of the social network is not valid.";
    return credentials;
}

bool isSocialNetwork(std::string_view type) { return type == "twitter" || type == "facebook" || type == "tencent"; }

bool isMailAddress(std::string_view mail) {
    const auto at = mail.find('@');
    if (at == 0 || at == std::string_view::npos || mail.find('@', at + 1) != std::string_view::npos) return false;
    const auto dot = mail.find('.', at + 2);
    if (dot == std::string_view::npos || dot + 1 == mail.size()) return false;
    return std::none_of(mail.begin(), mail.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool isPasswordLength(std::string_view password) {
    const std::size_t length = utf16Units(password);
    return length >= kShortestPassword && length <= kLongestPasswordCharacters;
}

}  // namespace service
