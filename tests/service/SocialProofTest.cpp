// How strictly the local service takes a social network's word for a sign-in ("/login/enter").
#include <gtest/gtest.h>

#include "CertificateBundle.h"
#include "SocialSignInFixture.h"
#include "TestServer.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

// Each test starts from the fixture's configured networks. loginUser posts the sign-in parameters
// to /login/enter and reads result.user_id from the JSON reply. The accounts map to users by their
// first digit: 1001 is user 1, 2001 is user 2, 3001 is user 3.
class SocialProof : public SocialSignInTest {
protected:
    // The user a login with these parameters signs in as; 0 when refused.
    long long loginUser(const kit::Dict& params) {
        return post("/login/enter", params).json()["result"]["user_id"].integerValue();
    }
};

// Tencent Weibo's answer is a yes only when both ret and errcode are present and are the integer
// 0. A missing field, a fraction, a string (even "0"), null, false or an array all refuse, and so
// does a nonzero errorcode beside two zeros.
TEST_F(SocialProof, TencentWeibosYesIsRetAndErrcodeBothTheInteger0) {
    const kit::Dict tencent = signInAs("tencent", "3001");
    const std::string data = R"("data": {"openid": "3001"})";
    const std::string refusals[] = {
        "{" + data + "}",
        R"({"ret": 0, )" + data + "}",
        R"({"errcode": 0, )" + data + "}",
        R"({"ret": 0.5, "errcode": 0.5, )" + data + "}",
        R"({"ret": "x", "errcode": "x", )" + data + "}",
        R"({"ret": "0", "errcode": "0", )" + data + "}",
        R"({"ret": null, "errcode": null, )" + data + "}",
        R"({"ret": false, "errcode": false, )" + data + "}",
        R"({"ret": [], "errcode": [], )" + data + "}",
        R"({"ret": 0, "errcode": 0, "errorcode": 36, )" + data + "}",
    };
    for (const auto& body : refusals) {
        // Only the body changes between cases, since the status is always 200. Streaming the body
        // names the failing case.
        networks->tencent->standIn.setReplies(200, body);
        EXPECT_EQ(loginUser(tencent), 0) << body;
    }
    // The same token with both fields as the integer 0 signs in as user 3. This shows the refusals
    // came from the body alone.
    networks->tencent->standIn.setReplies(200, R"({"ret": 0, "errcode": 0, )" + data + "}");
    EXPECT_EQ(loginUser(tencent), 3);
}

TEST_F(SocialProof, AFacebookTokenCountsOnlyWhenIssuedToTheServicesApplication) {
    const service::SocialNetworks ours = networks->networks();
    // Baseline: a token issued to the service's own application signs in as user 2.
    EXPECT_EQ(loginUser(signInAs("facebook", "2001")), 2);

    // A token of another Facebook application, though /me answers for it.
    const std::string elsewhere = networks->facebook->issueToken({"2001", "Aki"}, "555000000000001");
    // The token is issued for another application id. The account behind it is the same, yet the
    // login must be refused.
    EXPECT_EQ(loginUser({{"account_type", "facebook"}, {"sns_id", "2001"}, {"access_token", elsewhere}}), 0);

    // The service's own application named otherwise, or asking with a token Graph does not know.
    service::SocialNetworks otherID = ours;
    // The service now names an application other than the one the token was issued to, so the
    // token's debug data no longer matches.
    otherID.facebookAppID = "555000000000001";
    service::SocialNetworks otherToken = ours;
    // The application token keeps the service's id but carries a wrong secret. The check itself
    // cannot succeed.
    otherToken.facebookAppToken = ours.facebookAppID + "|not-the-secret";
    for (const auto& networksOfService : {otherID, otherToken}) {
        // useSocialNetworks reconfigures the service before each login, so each variant is tested
        // on its own.
        useSocialNetworks(networksOfService);
        EXPECT_EQ(loginUser(signInAs("facebook", "2001")), 0);
    }
}

// Every proof asked at a server that redirects elsewhere, where any request would be answered yes.
TEST_F(SocialProof, ARedirectIsARefusalAndIsNotFollowed) {
    // A plain server that answers yes at every proof path the three networks use.
    loopback::TestServer elsewhere;
    const std::pair<const char*, std::string> yes[] = {
        {"/1.1/account/verify_credentials.json", R"({"id": 1001, "id_str": "1001", "screen_name": "x"})"},
        {"/debug_token", R"({"data": {"app_id": ")" + service::SocialNetworks().facebookAppID +
                             R"(", "is_valid": true, "user_id": "2001"}})"},
        {"/me", R"({"id": "2001"})"},
        {"/api/user/info", R"({"ret": 0, "errcode": 0, "data": {"openid": "3001"}})"},
    };
    loopback::TestServer redirecting(loopback::TestServer::Transport::TLS);
    for (const auto& [path, answer] : yes) {
        elsewhere.on("GET", path, [body = answer](const loopback::RecordedRequest&) { return loopback::Reply{200, body}; });
        redirecting.on("GET", path, [&elsewhere](const loopback::RecordedRequest& request) {
            // The TLS server answers every proof with a 302 to the same target on the plain
            // server.
            return loopback::Reply{302, "", "text/plain", {{"Location", elsewhere.baseURL() + request.target}}};
        });
    }
    const loopback::CertificateBundle trusted({redirecting.certificateFile()});
    // Only the redirecting server's certificate is trusted. Its HTTPS answers therefore reach the
    // service, and the 302 is the only reason left for a refusal.
    kit::URLConnection::setCAFile(trusted.file());

    service::SocialNetworks redirected = networks->networks();
    redirected.twitterAPIHost = redirecting.baseURL().substr(std::string("https://").size());
    redirected.facebookGraphBase = redirecting.baseURL();
    redirected.tencentOpenURL = redirecting.baseURL();
    useSocialNetworks(redirected);
    for (const auto& [network, id] : {std::pair{"twitter", "1001"}, {"facebook", "2001"}, {"tencent", "3001"}})
        EXPECT_EQ(loginUser(signInAs(network, id)), 0) << network;
    // The redirecting server was asked, and the plain server never was, so no Location was
    // followed.
    EXPECT_FALSE(redirecting.requests().empty());
    EXPECT_TRUE(elsewhere.requests().empty());
    // Restores the fixture's certificate file so later tests trust the usual servers.
    kit::URLConnection::setCAFile(networks->certificates->file());
}

}  // namespace
}  // namespace servicetest
