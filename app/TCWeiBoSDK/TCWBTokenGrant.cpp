/*
 * Turns a token text into a grant only when the text has no "errorCode", has a non-empty
 * "access_token", and has an "expires_in" that kit::expirySeconds accepts. For any text that
 * grants nothing, tokenTextError reads the failure from the same pairs.
 */
#include "TCWeiBoSDK/TCWBTokenGrant.h"

#include "TCWeiBoSDK/TokenText.h"
#include "services/ExpirySeconds.h"

namespace {

std::string pairOr(const std::map<std::string, std::string>& pairs, const char* key) {
    const auto it = pairs.find(key);
    return it == pairs.end() ? std::string() : it->second;
}

}  // namespace

std::string TCWBTokenGrant::pair(const char* key) const { return pairOr(pairs, key); }

std::optional<TCWBTokenGrant> tcwbTokenGrant(std::string_view tokenText) {
    TCWBTokenGrant grant{tokenTextPairs(tokenText), {}, 0};
    grant.accessToken = grant.pair("access_token");
    const auto lifetime = kit::expirySeconds(grant.pair("expires_in"));
    if (grant.pairs.contains("errorCode") || grant.accessToken.empty() || !lifetime) return std::nullopt;
    grant.lifetime = *lifetime;
    return grant;
}

TCWBError tokenTextError(std::string_view tokenText) {
    const auto pairs = tokenTextPairs(tokenText);
    // Without "errorCode" there is nothing to report, so the answer counts as unreadable whatever
    // else the text holds.
    if (!pairs.contains("errorCode")) return tcwbUnreadableError();
    const std::string domain = pairOr(pairs, "domain");
    return {domain.empty() ? kTCSDKErrorDomain : domain,
            static_cast<long>(kit::Value(pairOr(pairs, "errorCode")).integerValue()), {}};
}
