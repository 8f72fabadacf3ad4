#pragma once
// What a token text of the sign-in or the refresh grants: an access token and a lifetime in
// seconds (kit::expirySeconds: plain digits, at most ten years), in a text without "errorCode".
// The sign-in page tells of a success only for such a text, and the engine takes no other.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "TCWeiBoSDK/TCWBError.h"

struct TCWBTokenGrant {
    std::map<std::string, std::string> pairs;  // all the text's pairs (TokenText)
    std::string accessToken;
    long long lifetime = 0;
    // The value of `key`; empty without one.
    std::string pair(const char* key) const;
};

std::optional<TCWBTokenGrant> tcwbTokenGrant(std::string_view tokenText);

// The failure of a text that grants nothing: its own "domain" (TCSDKErrorDomain without one) and
// "errorCode" when it carries that pair, else an unreadable answer.
TCWBError tokenTextError(std::string_view tokenText);
