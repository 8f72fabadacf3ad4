#include "Credentials.h"

#include <unicode/uchar.h>

#include "Params.h"
#include "foundation/UTF8.h"

namespace service {
namespace {

// The length of UTF-8 text as the application counts it, in UTF-16 units: one per character, two
// for a character beyond U+FFFF (a four-byte sequence).
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const unsigned char c : text) units += (c & 0xC0) == 0x80 ? 0 : c >= 0xF0 ? 2 : 1;
    return units;
}

// Controls (C0, DEL and C1), spaces of every width, line and paragraph separators, and invisible
// formatting characters.
bool isRefusedInAddress(char32_t point) {
    switch (u_charType(static_cast<UChar32>(point))) {
    case U_CONTROL_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_FORMAT_CHAR: return true;
    default: return false;
    }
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
    const std::string_view domain = mail.substr(at + 1);
    std::size_t label = 0;  // where the domain's current label starts
    for (std::size_t dot; (dot = domain.find('.', label)) != std::string_view::npos; label = dot + 1)
        if (dot == label) return false;
    if (label == 0 || label == domain.size()) return false;  // one label, or a dot at the end
    while (!mail.empty()) {
        char32_t point = 0;
        const std::size_t length = kit::utf8::sequence(mail, point);
        if (length == 0 || isRefusedInAddress(point)) return false;
        mail.remove_prefix(length);
    }
    return true;
}

bool isPasswordLength(std::string_view password) {
    const std::size_t length = utf16Units(password);
    return length >= kShortestPassword && length <= kLongestPasswordCharacters;
}

}  // namespace service
