/*
 * Checks kit's OAuth 1.0 HMAC-SHA1 signing: building the signature base string from the method,
 * URL, header parameters and form body; computing the signature; parsing and writing Authorization
 * headers; and reading token replies. OAuthSignedRequest collects the method, body and protocol
 * parameters, and sign() then draws a nonce, reads the clock and writes the headers. FrozenSigning
 * replaces both the nonce and the clock, so a signature can be compared with a fixed value.
 * Several tests feed the output back through parseOAuthHeader and oauthSignatureBaseString to
 * check that signing and reading agree byte for byte.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/Date.h"
#include "services/OAuthSigner.h"

namespace {

using kit::OAuthParameters;

// Dereferences the parse result without checking it, so only well-formed literal URLs may be
// passed.
kit::URL url(std::string_view text) { return *kit::URL::parse(text); }

std::string valueOf(const OAuthParameters& pairs, std::string_view name) {
    for (const auto& [n, v] : pairs)
        if (n == name) return v;
    return "<none>";
}

// Reads the reply as a percent-escaped form; value() throws if the reply does not parse.
kit::OAuthToken tokenOf(std::string_view reply) {
    return kit::OAuthToken::fromReply(kit::readFormReply(reply, kit::FormDecoding::Escaped).value());
}

TEST(OAuthSignerTest, ThePhotoRequestSignsAsPublished) {
    const OAuthParameters header = {{"realm", "Photos"},
                                    {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                                    {"oauth_token", "nnpp935s01sl7vtp"},
                                    {"oauth_signature_method", "HMAC-SHA1"},
                                    {"oauth_timestamp", "137131202"},
                                    {"oauth_nonce", "chapoH"}};
    const auto base = kit::oauthSignatureBaseString(
        "GET", url("http://photos.example.net/photos?file=vacation.jpg&size=original"), header, "");
    // The last two arguments are the consumer secret and the token secret, and the result is the
    // Base64 text of the digest.
    EXPECT_EQ(kit::oauthHMACSHA1Signature(base, "kd94hf93k423kf44", "pfsferu6ol9j7j98"), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

TEST(OAuthSignerTest, TheBaseStringTakesHeaderQueryAndFormBodyDecodedThenEncodedAndSorted) {
    const auto header = kit::parseOAuthHeader(
        "OAuth realm=\"Example\", oauth_consumer_key=\"9djdj82h48djs9d2\", oauth_token=\"kkg2d1bg8f75shh5\", "
        "oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"137131201\", oauth_nonce=\"7d8f3e4a\", "
        "oauth_signature=\"bYT5CMsGcbgUdFHObYMEfcx6bsw%3D\"");
    ASSERT_TRUE(header);
    // Header values are percent-decoded as they are parsed, so %3D comes back as =.
    EXPECT_EQ(valueOf(*header, "oauth_signature"), "bYT5CMsGcbgUdFHObYMEfcx6bsw=");
    // The default port 80 and the query leave the URL part, and every pair is decoded and then
    // encoded again: b5's %253D ends up as %25253D. The body's pairs are added, c2 with an empty
    // value and + read as a space. realm and oauth_signature are left out, and pairs are sorted by
    // name and then by value, so a3=2 q comes before a3=a.
    EXPECT_EQ(kit::oauthSignatureBaseString("POST", url("http://example.com:80/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b"),
                                            *header, "c2&a3=2+q"),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26c%2540"
              "%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_method%3D"
              "HMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

// The nonce and the clock frozen for one signing, then given back.
class FrozenSigning {
public:
    // The lambda hands back the same nonce, or nullopt, on every draw until the destructor clears
    // the source.
    FrozenSigning(std::optional<std::string> nonce, double now) {
        kit::setOAuthNonceSource([nonce] { return nonce; });
        kit::Clock::freeze(now);
    }
    // Restores the default nonce source and the system clock, so later signings get fresh values.
    ~FrozenSigning() {
        kit::setOAuthNonceSource({});
        kit::Clock::useSystemTime();
    }
};

TEST(OAuthSignerTest, ASignedPostCarriesItsParametersAndTheSignatureComputedApart) {
    kit::OAuthSignedRequest signedRequest(url("https://api.example.com:443/oauth/access_token?x=1"),
                                          {"ck", "cs"}, kit::OAuthToken{"tk", "ts", "1234567"});
    signedRequest.setMethod("POST");
    signedRequest.setBody("status=a%20b&source=zktwitterengine");
    {
        // The frozen time carries half a second, and the header below shows the timestamp
        // truncated to 1700000000.
        const FrozenSigning frozen("kllo9940pd9333jh", 1700000000.5);
        ASSERT_TRUE(signedRequest.sign());
    }
    const auto& request = signedRequest.request();
    // A form body makes the signer set the form Content-Type; the request_token test signs with no
    // body and gets none.
    EXPECT_EQ(request.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.timeoutInterval, 10);
    // By RFC 5849's method, outside this code: the base string
    // POST&https%3A%2F%2Fapi.example.com%2Foauth%2Faccess_token&oauth_consumer_key%3Dck%26oauth_nonce%3D
    // kllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1700000000%26oauth_token%3Dtk
    // %26oauth_verifier%3D1234567%26oauth_version%3D1.0%26source%3Dzktwitterengine%26status%3Da%2520b%26x%3D1
    // signed with HMAC-SHA1 under "cs&ts".
    EXPECT_EQ(request.value("Authorization"),
              "OAuth realm=\"\", oauth_consumer_key=\"ck\", oauth_signature_method=\"HMAC-SHA1\", "
              "oauth_timestamp=\"1700000000\", oauth_nonce=\"kllo9940pd9333jh\", oauth_version=\"1.0\", "
              "oauth_token=\"tk\", oauth_verifier=\"1234567\", oauth_signature=\"LVj7dFM0ViGvAfxWooTXN7Cv8HM%3D\"");
}

TEST(OAuthSignerTest, AFailedRandomDrawFailsTheSigningAndPutsNoHeader) {
    kit::OAuthSignedRequest signedRequest(url("https://api.example.com/1.1/statuses/update.json"), {"ck", "cs"},
                                          kit::OAuthToken{"tk", "ts", ""});
    signedRequest.setMethod("POST");
    signedRequest.setBody("status=x");
    const FrozenSigning frozen(std::nullopt, 1700000000);
    EXPECT_FALSE(signedRequest.sign());
    // A failed nonce draw leaves the request with no Authorization header at all, not just an
    // unsigned one.
    EXPECT_FALSE(signedRequest.request().value("Authorization"));
}

TEST(OAuthSignerTest, ATokenWithoutKeyIsLeftOutAndEachSigningHasItsOwnNonce) {
    // No FrozenSigning is in scope, so each call builds a fresh request signed with the real nonce
    // source.
    const auto signOnce = [] {
        kit::OAuthSignedRequest signedRequest(url("https://api.example.com/oauth/request_token"), {"ck", "cs"},
                                              kit::OAuthToken{});
        signedRequest.setMethod("POST");
        signedRequest.setProtocolParameter("oauth_callback", "oob");
        EXPECT_TRUE(signedRequest.sign());
        EXPECT_FALSE(signedRequest.request().value("Content-Type"));
        return *kit::parseOAuthHeader(*signedRequest.request().value("Authorization"));
    };
    const auto first = signOnce();
    // An empty token leaves both oauth_token and oauth_verifier out of the header.
    EXPECT_EQ(valueOf(first, "oauth_token"), "<none>");
    EXPECT_EQ(valueOf(first, "oauth_verifier"), "<none>");
    EXPECT_EQ(valueOf(first, "oauth_callback"), "oob");
    // Two signings of the same request must draw different nonces.
    EXPECT_NE(valueOf(first, "oauth_nonce"), valueOf(signOnce(), "oauth_nonce"));
}

TEST(OAuthSignerTest, TokenBytesSurviveSigningAndReadingBackExactly) {
    // The byte 0xFF (not UTF-8) and the text "%FF" are two tokens, each read back as itself.
    for (const std::string& key : {std::string("a\xFF b"), std::string("%FF"), std::string("\xC3")}) {
        SCOPED_TRACE(key);
        kit::OAuthSignedRequest signedRequest(url("https://api.example.com/1.1/statuses/update.json"), {"ck", "cs"},
                                              kit::OAuthToken{key, "ts\xFE", ""});
        signedRequest.setMethod("POST");
        signedRequest.setBody("status=%FF");
        EXPECT_TRUE(signedRequest.sign());
        const auto& request = signedRequest.request();
        // value_or("") turns a missing header into a failed parse instead of an exception.
        const auto header = kit::parseOAuthHeader(request.value("Authorization").value_or(""));
        ASSERT_TRUE(header);
        EXPECT_EQ(valueOf(*header, "oauth_token"), key);
        const std::string body(request.body.begin(), request.body.end());
        // Rebuilds the base string from the request's own URL, header and body, the way a
        // receiving server would.
        const auto base = kit::oauthSignatureBaseString("POST", request.url, *header, body);
        EXPECT_NE(base.find("status%3D%25FF"), std::string::npos) << base;  // the body's byte, encoded once
        // Recomputing the signature with the raw secrets shows that the token secret's byte 0xFE
        // was used unchanged.
        EXPECT_EQ(valueOf(*header, "oauth_signature"), kit::oauthHMACSHA1Signature(base, "cs", "ts\xFE"));
    }
    // %00 decodes to a real zero byte inside the key, hence the explicit three-byte string.
    EXPECT_EQ(tokenOf("oauth_token=%FF%00x").key, std::string("\xFF\0x", 3));
    // In a reply, an escape that is not hex stays as literal text, whereas the header parser
    // refuses both a bad escape and a cut-off one.
    EXPECT_EQ(tokenOf("oauth_token=%G1").key, "%G1");
    EXPECT_FALSE(kit::parseOAuthHeader("OAuth oauth_token=\"%FG\""));
    EXPECT_FALSE(kit::parseOAuthHeader("OAuth oauth_token=\"a%F\""));
}

TEST(OAuthSignerTest, ATokenReplyGivesKeySecretAndVerifier) {
    const auto token = tokenOf("oauth_token=a%2Bb&oauth_token_secret=s&screen_name=x&oauth_verifier=7654321");
    EXPECT_EQ(token.key, "a+b");
    EXPECT_EQ(token.secret, "s");
    EXPECT_EQ(token.verifier, "7654321");
    // A reply with a secret but no key fails hasKeyAndSecret.
    EXPECT_FALSE(tokenOf("oauth_token_secret=s").hasKeyAndSecret());
    // A header with any scheme other than OAuth does not parse.
    EXPECT_FALSE(kit::parseOAuthHeader("Basic abc"));
}

}  // namespace
