// How strictly the local service takes a social network's word for a sign-in ("/login/enter").
#include <gtest/gtest.h>

#include "SocialSignInFixture.h"

namespace servicetest {
namespace {

class SocialProof : public SocialSignInTest {
protected:
    // The user a login with these parameters signs in as; 0 when refused.
    long long loginUser(const kit::Dict& params) {
        return post("/login/enter", params).json()["result"]["user_id"].integerValue();
    }
};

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
        networks->tencent->standIn.setReplies(200, body);
        EXPECT_EQ(loginUser(tencent), 0) << body;
    }
    networks->tencent->standIn.setReplies(200, R"({"ret": 0, "errcode": 0, )" + data + "}");
    EXPECT_EQ(loginUser(tencent), 3);
}

}  // namespace
}  // namespace servicetest
