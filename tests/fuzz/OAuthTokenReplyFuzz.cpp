// The OAuth token reply (a form-encoded body): any bytes give a token, or are refused exactly when
// they name a key twice, and that token signs a request whose Authorization header reads back with
// the token's key and verifier byte for byte and a signature that its own base string reproduces.
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "foundation/Date.h"
#include "foundation/FormReply.h"
#include "foundation/URL.h"
#include "services/OAuthSigner.h"

namespace {

std::string valueOf(const kit::OAuthParameters& pairs, std::string_view name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::text(data, size);
    const auto reply = kit::readFormReply(body, kit::FormDecoding::Escaped);
    std::set<std::string> names;
    bool repeated = false;
    for (const auto& [name, value] : kit::decodeFormPairs(body)) repeated |= !names.insert(name).second;
    FUZZ_CHECK(reply.has_value() == !repeated);
    const kit::OAuthToken token = reply ? kit::OAuthToken::fromReply(*reply) : kit::OAuthToken{};
    kit::OAuthSignedRequest request(*kit::URL::parse("https://api.example.com/oauth/access_token?x=1"), {"ck", "cs"},
                                    token);
    request.setMethod("POST");
    request.setBody(body);
    FUZZ_CHECK(request.sign());
    const auto header = kit::parseOAuthHeader(request.request().value("Authorization").value_or(""));
    FUZZ_CHECK(header.has_value());
    FUZZ_CHECK(valueOf(*header, "oauth_token") == token.key);
    FUZZ_CHECK(valueOf(*header, "oauth_verifier") == token.verifier);
    const std::string sent(request.request().body.begin(), request.request().body.end());
    const auto base = kit::oauthSignatureBaseString("POST", request.request().url, *header, sent);
    FUZZ_CHECK(valueOf(*header, "oauth_signature") == kit::oauthHMACSHA1Signature(base, "cs", token.secret));
    return 0;
}
