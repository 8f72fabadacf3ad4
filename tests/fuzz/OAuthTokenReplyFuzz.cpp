// The OAuth token reply (a form-encoded body): any bytes give a token, and that token signs a
// request whose Authorization header reads back with the token's key and verifier byte for byte
// and a signature that its own base string reproduces.
#include <string>

#include "FuzzSupport.h"
#include "foundation/Date.h"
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
    const kit::OAuthToken token = kit::OAuthToken::fromReply(body);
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
