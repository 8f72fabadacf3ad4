/*
 * Checks the common JSON envelope the local service wraps around every answer: the status, token
 * and maintenance fields, the trial allowances, the result and the message list. Most tests post
 * through the LocalServiceTest fixture, and some build raw requests with UVConnectionNotification
 * or URLConnection. Every reply goes through expectEnvelope before its values are compared.
 * Several tests restart the fixture's server with altered service::Options (body limit, request
 * key, maintenance end) and then send a normal request to show the service still serves. The last
 * two start a Server directly on a prepared data folder to see how it treats a data file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LocalServiceFixture.h"
#include "Server.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

// Checks only the shape of a reply, not its values. An ASSERT inside a helper returns from the
// helper, not from the test, so a reply that is not a dict stops these checks while the caller's
// own expectations still run.
void expectEnvelope(const kit::Value& reply) {
    ASSERT_TRUE(reply.isDict()) << kit::json::write(reply);
    for (const char* key : {"status", "token_status", "mainte", "trial_icon_count", "trial_wp_count", "trial_st_count"})
        EXPECT_TRUE(reply[key].isInteger()) << key;
    // "end" may be any number, not only an integer, since a maintenance end is given as a double
    // (1'800'000'000.0 in the maintenance test).
    EXPECT_TRUE(reply["end"].isNumber());
    EXPECT_TRUE(reply["user_status"].isString());
    EXPECT_TRUE(reply["result"].isDict());
    ASSERT_TRUE(reply["message"].isArray());
    // An empty message array passes; each line it does hold must be a string.
    for (const auto& line : *reply["message"].asArray()) EXPECT_TRUE(line.isString());
}

// Builds the multipart body that the app's own request builder would send for path with no
// parameters, so tests can cut it or replay it byte for byte through postRaw. The parsed URL is
// dereferenced, so base + path must parse.
std::string appBody(const std::string& base, const std::string& path) {
    auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(base + path), kit::Dict{});
    return kit::stringFromData(request.body);
}

using ServiceEnvelope = LocalServiceTest;

TEST_F(ServiceEnvelope, AGuestGetsTheWholeEnvelopeWithTokenStatus0AndTheAllowances) {
    // No sign-in comes first, so the reply is the guest's.
    const auto answer = post("/news/count");
    EXPECT_EQ(answer.httpStatus, 200);
    // Only the first 16 characters are compared, so a parameter such as a charset after
    // application/json still passes.
    EXPECT_EQ(answer.contentType.substr(0, 16), "application/json");
    const kit::Value reply = answer.json();
    expectEnvelope(reply);
    EXPECT_EQ(reply["status"], kit::Value(1));
    EXPECT_EQ(reply["token_status"], kit::Value(0));
    EXPECT_EQ(reply["user_status"], kit::Value(""));
    EXPECT_EQ(reply["mainte"], kit::Value(0));
    EXPECT_EQ(reply["message"].count(), 0u);
    for (const char* key : {"trial_icon_count", "trial_wp_count", "trial_st_count"})
        EXPECT_GT(reply[key].intValue(), 0) << key;
}

TEST_F(ServiceEnvelope, UnreadableRequestsAndUnknownPathsAnswerStatus0WithAMessage) {
    const std::string base = server->baseURL();
    const std::string whole = appBody(base, "/news/count");
    // Keeps everything before the boundary line that opens the gdata part, so the common fields
    // remain and gdata is gone. If that line were not found, find would give npos and substr would
    // keep the whole body.
    const std::string commonOnly =
        whole.substr(0, whole.find("\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"gdata\""));
    // The binary junk body is built with an explicit length of 18 (2 + 11 + 2 + 3 bytes), so the
    // embedded NUL and the bytes after it stay in the string instead of ending the literal.
    const struct {
        const char* name;
        std::string path;
        std::string body;
        int httpStatus;
    } cases[] = {
        {"unknown path", "/no/such/path", appBody(base, "/no/such/path"), 404},
        {"not multipart", "/news/count", "contents_limit=10", 400},
        {"empty body", "/news/count", "", 400},
        {"truncated", "/news/count", whole.substr(0, whole.size() / 2), 400},
        {"no gdata", "/news/count", commonOnly, 400},
        {"binary junk", "/top/contents", std::string("\r\n--UlvexPost\r\n\0\xff\xfe", 18), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is sent with the same multipart content type and boundary, so only the path
        // or the body decides the refusal.
        const auto answer = postRaw(c.path, c.body, "multipart/form-data; boundary=UlvexPost");
        EXPECT_EQ(answer.httpStatus, c.httpStatus);
        const kit::Value reply = answer.json();
        expectEnvelope(reply);
        EXPECT_EQ(reply["status"], kit::Value(0));
        ASSERT_EQ(reply["message"].count(), 1u);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
    // The message for an unknown path must name the path that was asked for.
    EXPECT_NE(post("/no/such/path").json()["message"][0].stringValue().find("/no/such/path"), std::string::npos);
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));  // still serving
}

// Whatever httplib refuses before a route sees the request answers the same status-0 envelope.
TEST_F(ServiceEnvelope, RequestsRefusedBeforeAnyRouteAnswerStatus0WithAMessage) {
    service::Options options;
    // With a 4096-byte limit, the 8192-byte bodies below are over it, while the body of an
    // ordinary post stays under it.
    options.largestBody = 4096;
    restart(options);
    // Each request carries a body of bodySize 'x' bytes under a multipart content type. The body
    // is never valid multipart, so only the method, size or headers set each case apart.
    const auto request = [&](const std::string& method, const std::string& path, std::size_t bodySize = 0) {
        kit::URLRequest r;
        r.url = *kit::URL::parse(server->baseURL() + path);
        r.method = method;
        r.body = kit::Data(bodySize, 'x');
        r.setValue("multipart/form-data; boundary=UlvexPost", "Content-Type");
        return r;
    };
    auto hugeHeader = request("POST", "/news/count");
    // A single 20000-byte header value, expected to be answered 431.
    hugeHeader.setValue(std::string(20000, 'a'), "X-Padding");
    auto chunked = request("POST", "/news/count", 8192);
    // The same 8192-byte body, marked chunked, must also be measured against the limit and
    // answered 413.
    chunked.setValue("chunked", "Transfer-Encoding");
    const struct {
        const char* name;
        kit::URLRequest request;
        int httpStatus;
    } cases[] = {
        {"GET of an API path", request("GET", "/top/contents"), 405},
        {"PUT", request("PUT", "/top/contents", 10), 405},
        {"DELETE", request("DELETE", "/top/contents"), 405},
        {"an unknown method", request("BREW", "/top/contents"), 405},
        {"a header too long", hugeHeader, 431},
        {"an address too long", request("POST", "/" + std::string(20000, 'a')), 431},
        {"a body over the limit", request("POST", "/news/count", 8192), 413},
        {"a chunked body over the limit", chunked, 413},
        {"a missing picture", request("GET", "/img/no-such.png"), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = kit::URLConnection::sendSynchronousRequest(c.request);
        // result.response is empty when the exchange fails; the error's description is then
        // printed with the failure.
        ASSERT_TRUE(result.response) << (result.error ? result.error->description : "");
        EXPECT_EQ(result.response->statusCode, c.httpStatus);
        // Unlike the first test, the MIME type must match exactly.
        EXPECT_EQ(result.response->mimeType, "application/json");
        const kit::Value reply = kit::json::parse(kit::stringFromData(result.body));
        expectEnvelope(reply);
        EXPECT_EQ(reply["status"], kit::Value(0));
        ASSERT_EQ(reply["message"].count(), 1u);
        EXPECT_FALSE(reply["message"][0].stringValue().empty());
    }
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));  // a body within the limit, still serving
}

TEST_F(ServiceEnvelope, GDataUnderAnotherRequestKeyIsUnreadable) {
    service::Options options;
    options.requestKey = "0123456789abcdef0123456789abcdef";
    // The service restarts under a different request key while the test's requests are built as
    // before, so their gdata no longer reads.
    restart(options);
    const auto answer = post("/news/count");
    EXPECT_EQ(answer.httpStatus, 400);
    EXPECT_EQ(answer.json()["status"], kit::Value(0));
}

TEST_F(ServiceEnvelope, MaintenanceAnswersEveryRequestWithItsEndUntilSwitchedOff) {
    service::Options options;
    options.maintenanceEnd = 1'800'000'000.0;
    restart(options);
    // Every path, including an unknown one, gets the maintenance envelope with status 0 and one
    // message instead of its normal answer.
    for (const char* path : {"/top/contents", "/login/check", "/no/such/path"}) {
        SCOPED_TRACE(path);
        const kit::Value reply = post(path).json();
        expectEnvelope(reply);
        EXPECT_EQ(reply["mainte"], kit::Value(1));
        EXPECT_EQ(reply["end"].doubleValue(), 1'800'000'000.0);
        EXPECT_EQ(reply["status"], kit::Value(0));
        EXPECT_EQ(reply["message"].count(), 1u);
    }

    // Maintenance is switched off and on again on the running server, without a restart, and the
    // new end is echoed at once.
    server->setMaintenance(std::nullopt);
    kit::Value reply = post("/top/contents").json();
    EXPECT_EQ(reply["mainte"], kit::Value(0));
    EXPECT_EQ(reply["status"], kit::Value(1));

    server->setMaintenance(1'900'000'000.0);
    reply = post("/top/contents").json();
    EXPECT_EQ(reply["mainte"], kit::Value(1));
    EXPECT_EQ(reply["end"].doubleValue(), 1'900'000'000.0);
}

TEST_F(ServiceEnvelope, ADataFileThatIsNoDatabaseStopsTheStartAndIsLeftAsItIs) {
    const auto folder = home / "damaged";
    std::filesystem::create_directories(folder);
    const std::string junk(4096, 'x');
    // 4096 'x' bytes under the data file's name, so the file cannot be opened as a database.
    std::ofstream(folder / "service.sqlite", std::ios::binary) << junk;

    service::Options options;
    options.dataFolder = folder;
    std::string whyNot;
    EXPECT_FALSE(service::Server::start(options, &whyNot));
    // The reason must name the damaged file and tell the reader to move the folder aside.
    EXPECT_NE(whyNot.find((folder / "service.sqlite").string()), std::string::npos) << whyNot;
    EXPECT_NE(whyNot.find("move " + folder.string() + " aside"), std::string::npos) << whyNot;
    // The start must not touch the file: its bytes are read back unchanged.
    std::ifstream file(folder / "service.sqlite", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), junk);
}

TEST_F(ServiceEnvelope, ADataFileOfOtherTablesIsSetAsideAndAFreshOneSeeded) {
    const auto folder = home / "older";
    std::filesystem::create_directories(folder);
    {
        // The block scope closes this store before Server::start opens the same file. The news
        // table is replaced with other columns and user_version is set, so the file opens as a
        // database whose tables differ from the service's.
        auto older = service::Store::open(folder / "service.sqlite");
        ASSERT_TRUE(older);
        older->execute("DROP TABLE news");
        older->execute("CREATE TABLE news (id INTEGER PRIMARY KEY, text TEXT)");
        older->execute("PRAGMA user_version = 7");
    }

    service::Options options;
    options.dataFolder = folder;
    std::string whyNot;
    auto started = service::Server::start(options, &whyNot);
    ASSERT_TRUE(started) << whyNot;
    // The older file is renamed with the suffix .old-1 rather than deleted.
    EXPECT_TRUE(std::filesystem::exists(folder / "service.sqlite.old-1"));
    auto fresh = service::Store::open(folder / "service.sqlite");
    ASSERT_TRUE(fresh);
    // The fresh file is seeded, so it holds at least one user.
    EXPECT_GT(fresh->queryRow("SELECT COUNT(*) AS count FROM users")["count"].integerValue(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "service.sqlite.old-2"));  // the fresh file is kept
}

}  // namespace
}  // namespace servicetest
