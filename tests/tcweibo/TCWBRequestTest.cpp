/*
 * Tests the SDK's request type, from pair encoding through to a finished exchange. The static
 * helpers come first: pairs become a percent-encoded query, a GET URL gains those pairs while a
 * POST URL keeps its own, and the common sign-in pairs must all be present. The body tests check
 * the multipart, form and empty bodies a request builds. The parameterized reply cases drive a
 * real request against a loopback server through the main run loop and a recording delegate, so
 * each served body and status maps to exactly one result or one error. The last test checks the
 * blocking connect, and checks that disconnect drops a pending connection without any report.
 */
#include <gtest/gtest.h>

#include "TCWeiBoSDK/TCWBRequest.h"
#include "TestServer.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "foundation/TextEncoding.h"
#include "foundation/URLConnection.h"
#include "support/SandboxFixture.h"

namespace {

TEST(TCWBRequestPairs, TextsAreEncodedNumbersWrittenAndAGetAppendsItsPairs) {
    // Only reserved characters are escaped. The space becomes %20 and the ampersand %26, the tilde
    // stays as it is, and é is escaped byte by byte from its UTF-8 form. The number 20 is written
    // as plain digits.
    EXPECT_EQ(TCWBRequest::stringFromDictionary({{"content", "a b&c~é"}, {"reqnum", 20}}),
              "content=a%20b%26c~%C3%A9&reqnum=20");
    // An empty dictionary gives an empty string, not a lone separator.
    EXPECT_EQ(TCWBRequest::stringFromDictionary({}), "");
    const kit::Dict pairs{{"format", "json"}};
    // When the URL already holds a query, the pairs are joined on with an ampersand; without one,
    // a question mark starts them. A POST leaves the URL untouched, since its pairs go in the
    // body.
    EXPECT_EQ(TCWBRequest::serializeURL("https://h/api/x?access_token=t", pairs, "GET"),
              "https://h/api/x?access_token=t&format=json");
    EXPECT_EQ(TCWBRequest::serializeURL("https://h/api/x", pairs, "GET"), "https://h/api/x?format=json");
    EXPECT_EQ(TCWBRequest::serializeURL("https://h/api/x?a=1", pairs, "POST"), "https://h/api/x?a=1");
}

TEST(TCWBRequestPairs, CommonPairsNeedAllSix) {
    const TCWBCommonPairs common{"tok", "860417392", "oid", "10.0.0.2", "2.a", "all"};
    auto request = TCWBRequest::requestWithURL("https://h/api/t/add?", common, TCWBPostDataType::Form, "POST", {}, {}, {});
    ASSERT_TRUE(request);
    // The six pairs come out sorted by name, not in the order the struct holds them, and are
    // written straight after the base's trailing question mark.
    EXPECT_EQ(request->url(),
              "https://h/api/t/add?access_token=tok&clientip=10.0.0.2&oauth_consumer_key=860417392&oauth_version=2.a"
              "&openid=oid&scope=all");
    TCWBCommonPairs noOpenId = common;
    noOpenId.openId.clear();
    // Clearing only the open id makes the factory return nothing, so each of the six pairs is
    // required.
    EXPECT_FALSE(TCWBRequest::requestWithURL("https://h/api/t/add?", noOpenId, TCWBPostDataType::Form, "POST", {}, {}, {}));
}

TEST(TCWBRequestBody, MultipartPutsTextPartsFirstAndClosesEachFilePart) {
    const std::string boundary = kTCWBMultipartBoundary;
    auto request = TCWBRequest::requestWithURL("u", "POST",
                                               {{"format", "json"}, {"content", "hi"}, {"pic", kit::dataFromString("JPG")}},
                                               TCWBPostDataType::Multipart, {}, {});
    // Text parts come sorted by name, content before format, ahead of the file part, whatever
    // order the dictionary was written in. The data value becomes a pic.jpg part with a JPEG type,
    // and the closing boundary carries the two trailing dashes.
    EXPECT_EQ(kit::stringFromData(request->postBody()),
              "--" + boundary + "\r\n" +
                  "Content-Disposition: form-data; name=\"content\"\r\n\r\nhi\r\n--" + boundary + "\r\n" +
                  "Content-Disposition: form-data; name=\"format\"\r\n\r\njson\r\n--" + boundary + "\r\n" +
                  "Content-Disposition: form-data; name=\"pic\";filename=\"pic.jpg\"\r\n"
                  "Content-Type:\"image/jpeg\"\r\n\r\nJPG\r\n--" + boundary + "--\r\n");
    // With no file part, the body ends on a plain boundary line without the closing dashes.
    auto textOnly = TCWBRequest::requestWithURL("u", "POST", {{"format", "json"}}, TCWBPostDataType::Multipart, {}, {});
    EXPECT_EQ(kit::stringFromData(textOnly->postBody()), "--" + boundary + "\r\n" +
                                                              "Content-Disposition: form-data; name=\"format\"\r\n\r\n"
                                                              "json\r\n--" + boundary + "\r\n");
    auto form = TCWBRequest::requestWithURL("u", "POST", {{"content", "a b"}, {"n", 1}}, TCWBPostDataType::Form, {}, {});
    // A form body uses the same percent-encoding as stringFromDictionary, with numbers written as
    // digits.
    EXPECT_EQ(kit::stringFromData(form->postBody()), "content=a%20b&n=1");
    // A GET with no post data type builds no body; its pairs go into the URL instead.
    EXPECT_TRUE(TCWBRequest::requestWithURL("u", "GET", {{"n", 1}}, TCWBPostDataType::None, {}, {})->postBody().empty());
}

// One served reply and what the delegate must receive: an error when error is set, otherwise a
// result. status is the HTTP status the server answers with.
struct ReplyCase {
    std::string name;
    std::string body;
    std::optional<TCWBError> error;  // else a result
    int status = 200;
};

// Keeps the last result or error the request reports and counts every report, so a test can check
// that exactly one callback arrived.
class Recorder final : public WBRequestDelegate {
public:
    std::optional<kit::Value> result;
    std::optional<TCWBError> error;
    int reports = 0;
    void requestDidFinishLoadingWithResult(TCWBRequest&, const kit::Value& value) override {
        result = value;
        ++reports;
    }
    void requestDidFailWithError(TCWBRequest&, const TCWBError& e) override {
        error = e;
        ++reports;
    }
};

class TCWBReplies : public support::SandboxTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(TCWBReplies, AReplyIsAResultOrItsError) {
    loopback::TestServer server;
    // The server answers every GET on /api/x with the case's status and body, copied into the
    // lambda.
    server.on("GET", "/api/x", [reply = GetParam()](const loopback::RecordedRequest&) {
        return loopback::Reply{reply.status, reply.body};
    });
    auto recorder = std::make_shared<Recorder>();
    auto request = TCWBRequest::requestWithURL(server.baseURL() + "/api/x", "GET", {{"format", "json"}},
                                               TCWBPostDataType::None, {}, recorder);
    request->connect();
    // Pumps the main run loop until the request reports completion; a false return means the wait
    // ended first, and the case stops there.
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return request->complete(); }));
    // The format pair of the GET must reach the server inside the query.
    EXPECT_EQ(server.requests().at(0).param("format"), "json");
    EXPECT_EQ(recorder->error, GetParam().error);
    // A result is expected exactly when no error is, and the report count confirms only one
    // callback arrived.
    EXPECT_EQ(recorder->result.has_value(), !GetParam().error);
    EXPECT_EQ(recorder->reports, 1);
}

// The same JSON text converted to GB18030, to check a body that is not UTF-8.
const std::string kGbReply = *kit::encoding::gb18030FromUTF8(R"({"ret":0,"errcode":0,"data":{"nick":"小红"}})");
// The error for a body that does not parse to a JSON object: code 101, with the HTTP status 200
// given as text under TCSDKErrorCodeKey.
const TCWBError kUnreadable{"TCSDKErrorDomain", 101, {{"TCSDKErrorCodeKey", "200"}}};

// A readable reply refused by Tencent Weibo's one rule: code 100 with the reply as user info.
ReplyCase refused(std::string name, std::string body, kit::Dict reply) {
    // Code 100 in the SDK domain, with the whole parsed reply carried as the user info.
    return {std::move(name), std::move(body), TCWBError{"TCSDKErrorDomain", 100, std::move(reply)}};
}

// A reply whose HTTP status is an error: that status in the HTTP domain, with its text.
ReplyCase failedWithStatus(std::string name, std::string body, int status) {
    // The description is built from the number, so 401 gives "HTTP error 401".
    const std::string text = "HTTP error " + std::to_string(status);
    // The status also sets what the server serves, so the request meets a real HTTP error.
    return {std::move(name), std::move(body), TCWBError{"HTTP", status, {{"NSLocalizedDescription", text}}}, status};
}

// These cases accept a reply whose ret and errcode are integer zero and whose errorcode is absent
// or integer zero. A fraction, 0.0, text, null, false or a missing errcode is refused. Bodies that
// are not a JSON object give code 101, and a 401 or 403 status gives an HTTP error even when the
// body alone would be accepted.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TCWBReplies,
    testing::Values(ReplyCase{"Utf8Json", R"({"ret":0,"errcode":0,"errorcode":0})", std::nullopt},
                    ReplyCase{"Gb18030Json", kGbReply, std::nullopt},
                    refused("NonZeroRet", R"({"ret":4,"errcode":13,"msg":"busy"})",
                            {{"ret", 4}, {"errcode", 13}, {"msg", "busy"}}),
                    refused("NonZeroErrorcode", R"({"ret":3,"errorcode":36})", {{"ret", 3}, {"errorcode", 36}}),
                    refused("ErrorcodeWithZeroRet", R"({"ret":0,"errcode":0,"errorcode":36})",
                            {{"ret", 0}, {"errcode", 0}, {"errorcode", 36}}),
                    refused("ErrorcodeAText", R"({"ret":0,"errcode":0,"errorcode":"x"})",
                            {{"ret", 0}, {"errcode", 0}, {"errorcode", "x"}}),
                    refused("RetAFraction", R"({"ret":0.5,"errcode":0})", {{"ret", 0.5}, {"errcode", 0}}),
                    refused("RetWrittenWithAPoint", R"({"ret":0.0,"errcode":0})", {{"ret", 0.0}, {"errcode", 0}}),
                    refused("RetAText", R"({"ret":"0","errcode":0})", {{"ret", "0"}, {"errcode", 0}}),
                    refused("RetNullOrFalse", R"({"ret":null,"errcode":false})",
                            {{"ret", nullptr}, {"errcode", false}}),
                    refused("NoErrcode", R"({"ret":0,"msg":"ok"})", {{"ret", 0}, {"msg", "ok"}}),
                    ReplyCase{"NotJson", "<html>busy</html>", kUnreadable},
                    ReplyCase{"Empty", "", kUnreadable},
                    ReplyCase{"TopLevelArray", "[]", kUnreadable},
                    ReplyCase{"TopLevelNumber", "0", kUnreadable},
                    failedWithStatus("Status401", R"({"msg":"access token is expired"})", 401),
                    failedWithStatus("Status403WithAnOkBody", R"({"ret":0,"errcode":0})", 403)),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

TEST(TCWBReplyText, Gb18030IsReadWhenTheBodyIsNotUtf8) {
    // The parser is called directly on the bytes, without a server, to show that the nickname
    // comes back as the original UTF-8 text.
    const auto reply = parseTCWBReply(kit::dataFromString(kGbReply));
    EXPECT_FALSE(reply.error);
    EXPECT_EQ(reply.result["data"]["nick"].stringValue(), "小红");
}

class TCWBExchange : public support::SandboxTest {};

TEST_F(TCWBExchange, ASynchronousGetGivesTheBodyOrNothingAndDisconnectReportsNothing) {
    std::string url;
    {
        loopback::TestServer server;
        server.on("GET", "/t", [](const loopback::RecordedRequest&) { return loopback::Reply{200, "access_token=a"}; });
        url = server.baseURL() + "/t";
        // The blocking connect returns the raw body bytes unparsed; the query on the URL does not
        // change what the route serves.
        EXPECT_EQ(TCWBRequest::connect(url + "?x=1"), kit::dataFromString("access_token=a"));

        auto recorder = std::make_shared<Recorder>();
        server.on("GET", "/slow", [](const loopback::RecordedRequest&) { return loopback::Reply{200, "{}", "application/json", {}, 0.3}; });
        auto request = TCWBRequest::requestWithURL(server.baseURL() + "/slow", "GET", {}, TCWBPostDataType::None, {}, recorder);
        request->connect();
        // After connect there is exactly one pending connection, and disconnect must remove it
        // before the run loop can deliver anything.
        ASSERT_EQ(kit::URLConnection::pending().size(), 1u);
        request->disconnect();
        EXPECT_TRUE(kit::URLConnection::pending().empty());
        // Running the loop until idle gives any late reply its chance. The recorder must still be
        // empty and the request not complete.
        EXPECT_TRUE(kit::RunLoop::main().runUntilIdle());
        EXPECT_FALSE(recorder->result || recorder->error);
        EXPECT_FALSE(request->complete());
    }
    // The server's block has ended, so the same URL now fails and the blocking connect gives
    // nullopt.
    EXPECT_EQ(TCWBRequest::connect(url), std::nullopt);  // the server is gone
}

}  // namespace
