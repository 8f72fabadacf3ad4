// How the local service bounds requests: each route's cap refuses a larger body from its stated
// length, unread; the room of the large bodies in flight is bounded together as they arrive, beside
// small ones, and held whole for an upload told to continue; a head is bounded as it arrives, with
// one rule for its line ends; a body framed two ways, encoded, or broken from its first bytes is
// refused unread; and the largest request the application sends on each route with pictures still
// goes through.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "RequestHead.h"
#include "Route.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZED 1
#endif
#endif
#if ADDRESS_SANITIZED
#include <sanitizer/allocator_interface.h>
#endif

namespace servicetest {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

std::string head(const std::string& path, std::size_t length, const std::string& more = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=UlvexPost\r\n"
           "Content-Length: " + std::to_string(length) + "\r\n" + more + "\r\n";
}

constexpr const char* kTextPart = "name=\"note\"";
constexpr const char* kFilePart = "name=\"homeimage0\"; filename=\"homeimage0.jpg\"";
constexpr std::string_view kClosing = "\r\n--UlvexPost--\r\n";

// What opens a part of that disposition, as the application frames it.
std::string opening(const std::string& disposition = kTextPart) {
    return "\r\n--UlvexPost\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n";
}

// A body of `bytes` that starts as the application frames one, a part of that disposition that goes on.
std::string bodyStart(std::size_t bytes, const std::string& disposition = kTextPart) {
    return opening(disposition) + std::string(bytes - opening(disposition).size(), 't');
}

std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void appendBigEndian(kit::Data& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG of that size, grown to exactly `bytes` by a private chunk before its end (which decoding skips).
kit::Data pngOf(int width, int height, std::size_t bytes) {
    kit::Data png = kit::Image::filled(width, height, 0x3366CCFF)->pngData();
    const std::size_t end = png.size() - 12;  // the IEND chunk
    const std::size_t padding = bytes - png.size() - 12;
    std::string chunk = "prVt" + std::string(padding, 'p');
    kit::Data inserted;
    appendBigEndian(inserted, static_cast<std::uint32_t>(padding));
    inserted.insert(inserted.end(), chunk.begin(), chunk.end());
    appendBigEndian(inserted, crc32(chunk));
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(end), inserted.begin(), inserted.end());
    return png;
}

// A JPEG of that size, grown to exactly `bytes` by comments after its start (which decoding skips).
kit::Data jpegOf(int width, int height, std::size_t bytes) {
    const kit::Data jpeg = kit::Image::filled(width, height, 0x3366CCFF)->jpegData(1.0);
    kit::Data out(jpeg.begin(), jpeg.begin() + 2);
    std::size_t left = bytes - jpeg.size();
    while (left > 0) {
        std::size_t segment = std::min<std::size_t>(left, 65535 + 2);
        if (left != segment && left - segment < 4) segment -= 4;  // the last comment takes at least 4
        const std::size_t length = segment - 2;  // a marker's length counts itself
        out.push_back(0xFF);
        out.push_back(0xFE);
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.insert(out.end(), length - 2, 'c');
        left -= length + 2;
    }
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

class BodyLimits : public LocalServiceTest {
protected:
    // The request the application sends on `path` with `params`, then these picture parts.
    Answer postWithPictures(const std::string& path, const kit::Dict& params,
                            const std::vector<std::pair<std::string, kit::Data>>& pictures) {
        auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + path), params);
        for (const auto& [name, bytes] : pictures) {
            const bool jpeg = bytes.size() > 1 && bytes[0] == 0xFF;
            const auto part = UVConnectionNotification::createHTTPRequestData(
                bytes, "name=\"" + name + "\"; filename=\"tmpimage." + (jpeg ? "jpg" : "png") + "\"\r\n",
                "application/octet-stream;");
            request.body.insert(request.body.end(), part.begin(), part.end());
        }
        request.timeoutInterval = std::chrono::duration<double>(kGenerousWait).count();
        const auto result = kit::URLConnection::sendSynchronousRequest(request);
        Answer answer;
        if (!result.response) return answer;
        answer.httpStatus = result.response->statusCode;
        answer.body = result.body;
        return answer;
    }
};

// The status, the envelope and the end of a connection refused unread.
void expectRefusedUnread(RawConnection& connection, int status) {
    const std::string reply = connection.reply();
    EXPECT_EQ(statusOf(reply), status);
    EXPECT_NE(reply.find("Connection: close"), std::string::npos);
    EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(0));
    EXPECT_TRUE(connection.ends());
}

TEST_F(BodyLimits, ABodyOverItsRoutesCapIsRefusedUnreadAndItsConnectionClosed) {
    const service::RouteTable routes = service::apiRoutes();
    const struct {
        const char* path;
        std::size_t cap;
    } cases[] = {
        {"/news/count", service::kTextBodyBytes},
        {"/comment/make", service::kTextBodyBytes},
        {"/no/such/path", service::kTextBodyBytes},
        {"/wp/create", service::kTextBodyBytes + 4 * kMiB},
        {"/homeimage/create", service::kTextBodyBytes + 12 * kMiB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(service::bodyCap(routes, c.path), c.cap);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(head(c.path, c.cap + 1)));  // and never a byte of the body
        expectRefusedUnread(connection, 413);
    }
    EXPECT_EQ(server->bodyBytesInFlight(), 0u);
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
}

// Waits (within the generous wait) until `done()`.
template <typename Done>
bool becomes(Done done) {
    const auto end = std::chrono::steady_clock::now() + kGenerousWait;
    while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    return done();
}

// Waits (within the generous wait) until the room held by the bodies in flight is `done` with.
template <typename Done>
bool heldBecomes(const service::Server& server, Done done) {
    return becomes([&] { return done(server.bodyBytesInFlight()); });
}

// Large bodies hold the budget for their room beyond the first bytes of each, which are their own:
// when two fill it, a third is refused, while a small body is still read. A body sent but for its
// closing delimiter holds room for its value up to that delimiter.
TEST_F(BodyLimits, TheRoomOfLargeBodiesInFlightIsBoundedTogetherBesideSmallOnes) {
    service::Options options;
    options.bodiesInFlight = 64 * 1024;
    options.requestDeadline = kGenerousWait;  // the large bodies are sent in two parts
    restart(options);
    const std::size_t length = service::kTextBodyBytes + options.bodiesInFlight / 2;
    const std::size_t firstPart = length - kClosing.size();
    const std::size_t share = firstPart - opening().size() - service::kTextBodyBytes;
    std::vector<std::unique_ptr<RawConnection>> large;
    for (int i = 0; i < 2; ++i) {
        large.push_back(std::make_unique<RawConnection>(server->port()));
        ASSERT_TRUE(large.back()->send(head("/user/modify", length) + bodyStart(firstPart)));
    }
    ASSERT_TRUE(heldBecomes(*server, [&](std::size_t held) { return held == 2 * share; })) << server->bodyBytesInFlight();

    RawConnection refused(server->port());
    ASSERT_TRUE(refused.send(head("/user/modify", length) + bodyStart(length)));
    const std::string reply = refused.reply();
    EXPECT_EQ(statusOf(reply), 503);
    EXPECT_NE(reply.find("Retry-After: "), std::string::npos);
    EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(0));
    EXPECT_TRUE(refused.ends());
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));  // a small body, however full the budget

    large.pop_back();  // its room is given back once the service sees it closed
    ASSERT_TRUE(heldBecomes(*server, [&](std::size_t held) { return held == share; })) << server->bodyBytesInFlight();
    ASSERT_TRUE(large[0]->send(std::string(length - firstPart, 't')));
    EXPECT_EQ(statusOf(large[0]->reply()), 400);  // read whole: its part never closes
    EXPECT_TRUE(heldBecomes(*server, [](std::size_t held) { return held == 0; }));
    RawConnection again(server->port());
    ASSERT_TRUE(again.send(head("/user/modify", length) + bodyStart(length)));
    EXPECT_EQ(statusOf(again.reply()), 400);
}

// An upload told to continue has room held for its whole stated length: with room for one, a
// second that waits is refused at once, while the first, whatever it then sends, is never refused
// for room (its bytes come within what it holds). The room is given back once it is answered, once
// it is refused, and once its connection ends unsent.
TEST_F(BodyLimits, AnUploadToldToContinueHoldsRoomForItsBodyUntilItIsDone) {
    const std::size_t length = service::kTextBodyBytes + 256 * 1024;
    service::Options options;
    options.bodiesInFlight = length - service::kTextBodyBytes;
    options.requestDeadline = std::chrono::seconds(3);  // for the client that never sends
    restart(options);
    const auto request =
        UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/homeimage/create"), {});
    std::string body(request.body.begin(), request.body.end());
    body += bodyStart(length - body.size() - kClosing.size()) + std::string(kClosing);
    const struct {
        const char* what;
        std::string sent;
        int status;  // 0: none, the connection ends at the deadline
    } cases[] = {
        {"its body", body, 200},
        {"a body framed otherwise", std::string(length, 'x'), 400},
        {"nothing", "", 0},
    };
    const std::string waits = head("/homeimage/create", length, "Expect: 100-continue\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection first(server->port());
        ASSERT_TRUE(first.send(waits));
        EXPECT_EQ(first.reply(), "HTTP/1.1 100 Continue\r\n\r\n");
        EXPECT_EQ(server->bodyBytesInFlight(), options.bodiesInFlight);

        RawConnection second(server->port());
        ASSERT_TRUE(second.send(waits));
        const std::string refusal = second.reply();
        EXPECT_EQ(statusOf(refusal), 503);
        EXPECT_NE(refusal.find("Retry-After: 1\r\n"), std::string::npos);
        EXPECT_TRUE(second.ends());

        if (c.status == 0) {
            EXPECT_TRUE(first.ends());
        } else {
            first.send(c.sent);  // a body refused from its first bytes may not be taken whole
            EXPECT_EQ(statusOf(first.reply()), c.status);
        }
        EXPECT_TRUE(heldBecomes(*server, [](std::size_t held) { return held == 0; })) << server->bodyBytesInFlight();
    }
}

// The process's address space in bytes: what it has taken, used yet or not.
std::size_t addressSpace() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmSize:")) return std::stoul(line.substr(7)) * 1024;
    return 0;
}

// Bodies announced at the largest cap, far past the budget together, of which only some bytes more
// than their own have come, whether their first part is a text or a file: each holds room for them
// (at most twice as much) and none for the rest, and an ordinary request is answered beside them.
TEST_F(BodyLimits, AnAnnouncedBodyHoldsRoomOnlyForTheBytesThatArrived) {
    const std::size_t cap = service::bodyCap(service::apiRoutes(), "/homeimage/create");
    constexpr std::size_t kAnnounced = 8;
    constexpr std::size_t kArrived = service::kTextBodyBytes + 64 * 1024;
    ASSERT_GT(kAnnounced * cap, service::Options{}.bodiesInFlight);
    for (const char* part : {kTextPart, kFilePart}) {
        SCOPED_TRACE(part);
        const std::size_t before = addressSpace();
        std::vector<std::unique_ptr<RawConnection>> announced;
        for (std::size_t i = 0; i < kAnnounced; ++i) {
            announced.push_back(std::make_unique<RawConnection>(server->port()));
            ASSERT_TRUE(announced.back()->send(head("/homeimage/create", cap) + bodyStart(kArrived, part)));
        }
        const std::size_t valueBeyondOwn = kArrived - opening(part).size() - service::kTextBodyBytes;
        EXPECT_TRUE(heldBecomes(*server, [&](std::size_t held) { return held >= kAnnounced * valueBeyondOwn; }))
            << server->bodyBytesInFlight();
        EXPECT_LE(server->bodyBytesInFlight(), kAnnounced * 2 * kArrived);
        EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
        EXPECT_LT(addressSpace() - before, kAnnounced * cap / 4);
        announced.clear();
        EXPECT_TRUE(heldBecomes(*server, [](std::size_t held) { return held == 0; }));
    }
}

// The bytes the process has allocated and not freed (as the sanitizer counts them, when there is one).
std::size_t heapInUse() {
#if ADDRESS_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// What a body holds is within what the budget counts for it, its spare room included: at points of
// a large body's arrival, its value's room doubling ahead of its bytes, what the process has
// allocated since the body began comes within the room counted, the body's own bytes, and a little
// for its connection, once the bytes sent are read (a value's room is counted before it is taken).
TEST_F(BodyLimits, TheBudgetCountsTheRoomABodyHolds) {
    const std::size_t length = service::kTextBodyBytes + 4 * kMiB;
    const std::string body = bodyStart(length);
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.send(head("/homeimage/create", length) + opening()));
    std::size_t sent = opening().size();
    const std::size_t before = heapInUse();
    constexpr std::size_t kConnection = 128 * 1024;
    for (const std::size_t upTo : {length / 4, length / 2, length * 3 / 4, length - 1}) {
        SCOPED_TRACE(upTo);
        ASSERT_TRUE(connection.send(body.substr(sent, upTo - sent)));
        sent = upTo;
        const std::size_t arrived = sent - opening().size() - service::kTextBodyBytes;
        ASSERT_TRUE(heldBecomes(*server, [&](std::size_t held) { return held >= arrived; })) << server->bodyBytesInFlight();
        EXPECT_TRUE(becomes([&] {
            return heapInUse() - before <= server->bodyBytesInFlight() + service::kTextBodyBytes + kConnection;
        })) << heapInUse() - before << " allocated, " << server->bodyBytesInFlight() << " counted";
    }
}

// A body whose first bytes cannot start one framed as the application frames it is answered at
// once, the rest of it never read.
TEST_F(BodyLimits, ABodyBrokenFromItsFirstBytesIsReadNoFurther) {
    const std::size_t cap = service::bodyCap(service::apiRoutes(), "/homeimage/create");
    for (const std::string& start : {std::string(64, 'x'), std::string("\r\n--AnotherBoundary\r\n")}) {
        SCOPED_TRACE(start);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(head("/homeimage/create", cap) + start));
        expectRefusedUnread(connection, 400);
    }
    EXPECT_EQ(server->bodyBytesInFlight(), 0u);
}

// A body framed both by chunks and by a length, by two lengths, or sent encoded whatever frames
// it, is refused from its head: its bytes would be counted otherwise than they are kept.
TEST_F(BodyLimits, ABodyFramedTwoWaysOrEncodedIsRefusedUnread) {
    const struct {
        const char* what;
        std::string headers;
        std::string body;
        int status;
    } cases[] = {
        {"chunks and a length", "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n", "5\r\nxxxxx\r\n0\r\n\r\n", 400},
        {"a length and chunks", "content-length: 5\r\ntransfer-encoding: chunked\r\n", "5\r\nxxxxx\r\n0\r\n\r\n", 400},
        {"another coding and a length", "Transfer-Encoding: gzip\r\nContent-Length: 5\r\n", "xxxxx", 400},
        {"two lengths", "Content-Length: 5\r\nContent-Length: 6\r\n", "xxxxxx", 400},
        {"gzip", "Content-Encoding: gzip\r\nContent-Length: 10\r\n", std::string(10, 'x'), 415},
        {"deflate in chunks", "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
         "5\r\nxxxxx\r\n0\r\n\r\n", 415},
        {"br", "Content-Encoding: br\r\nContent-Length: 10\r\n", std::string(10, 'x'), 415},
        {"gzip to the close", "Content-Encoding: gzip\r\n", std::string(10, 'x'), 415},
        {"gzip in chunks", "Transfer-Encoding: gzip, chunked\r\n", "5\r\nxxxxx\r\n0\r\n\r\n", 415},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send("POST /homeimage/create HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Content-Type: multipart/form-data; boundary=UlvexPost\r\n" +
                                    c.headers + "\r\n" + c.body));
        expectRefusedUnread(connection, c.status);
    }
    EXPECT_EQ(server->bodyBytesInFlight(), 0u);
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
}

// A head past its bounds in lines or bytes is refused as soon as they are passed, whether it
// would end or not; one within them is read.
TEST_F(BodyLimits, AHeadIsBoundedInBytesAndLinesAsItArrives) {
    const auto lines = [](std::size_t count, std::size_t length) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += "a: " + std::string(length, 'b') + "\r\n";
        return out;
    };
    const auto folded = [](std::size_t count) {  // lines that go on the field before them
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += " c\r\n";
        return out;
    };
    constexpr const char* kLine = "POST /news/count HTTP/1.1\r\nContent-Length: 0\r\n";
    const std::size_t bytesWithin = service::kLongestHead - 2 * 1024;
    const struct {
        const char* what;
        std::string sent;
        int status;
    } cases[] = {
        {"lines within", kLine + lines(service::kMostHeadLines - 2, 1) + "\r\n", 400},  // read: an empty body
        {"bytes within", kLine + lines(bytesWithin / 1024, 1019) + "\r\n", 400},
        {"too many lines", kLine + lines(service::kMostHeadLines, 1) + "\r\n", 431},
        {"too many bytes", kLine + lines(service::kLongestHead / 1024 + 1, 1019) + "\r\n", 431},
        {"one line too long", kLine + lines(1, service::kLongestHead) + "\r\n", 431},
        {"lines that never end", kLine + lines(4 * 1024, 3), 431},
        {"folded lines within", std::string(kLine) + "a: b\r\n" + folded(service::kMostHeadLines - 3) + "\r\n", 400},
        {"folded lines, one field", std::string(kLine) + "a: b\r\n" + folded(153) + "\r\n", 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(c.sent));
        const std::string reply = connection.reply();
        EXPECT_EQ(statusOf(reply), c.status);
        EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(0));
        if (c.status == 431) EXPECT_TRUE(connection.ends());
    }
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
}

// What a chunked body holds beside its bytes (a chunk's size line with its extensions, the trailer)
// is bounded as a head is, however it goes on: the connection is refused and closed, and a field
// too large for the parser to keep ends that connection alone.
TEST_F(BodyLimits, WhatAChunkedBodyHoldsBesideItsBytesIsBoundedAsAHead) {
    const auto lines = [](std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += "a: b\r\n";
        return out;
    };
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"trailer lines within", "0\r\n" + lines(service::kMostHeadLines) + "\r\n", 400},  // read: an empty body
        {"too many trailer lines", "0\r\n" + lines(service::kMostHeadLines + 1) + "\r\n", 431},
        {"5,000 trailer lines", "0\r\n" + lines(5000) + "\r\n", 431},
        {"a trailer value of 65,534 bytes", "0\r\nX-Pad: " + std::string(65534, 'v') + "\r\n\r\n", 431},
        {"a trailer name of 70,000 bytes", "0\r\n" + std::string(70000, 'n') + ": v\r\n\r\n", 431},
        {"an endless trailer line", "0\r\nX-Pad: " + std::string(256 * 1024, 'v'), 431},
        {"an endless chunk extension", "5;a=" + std::string(256 * 1024, 'e'), 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        connection.send("POST /news/count HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" + c.body);
        const std::string reply = connection.reply();
        EXPECT_EQ(statusOf(reply), c.status);
        EXPECT_EQ(envelopeOf(reply)["status"], kit::Value(0));
        if (c.status == 431) EXPECT_TRUE(connection.ends());
        EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
    }
}

// A bare line feed ends no line: wherever it is, the head is refused, and nothing after it is read
// as the head or body of a request.
TEST_F(BodyLimits, ABareLineFeedInAHeadIsRefused) {
    const std::string prefix = "POST /news/count HTTP/1.1\r\nHost: x\r\nX: y\n\n";
    std::string headerLines;
    for (int i = 0; i < 5000; ++i) headerLines += "a:b\r\n";
    const struct {
        const char* what;
        std::string sent;
    } cases[] = {
        {"alone", prefix},
        {"then chunks and a length", prefix + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n0\r\n\r\n"},
        {"then 5,000 header lines", prefix + headerLines + "\r\n"},
        {"then an encoded body", prefix + "Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n" + std::string(10, 'x')},
        {"in the request line", "POST /news/count HTTP/1.1\nHost: x\r\nContent-Length: 0\r\n\r\n"},
        {"every line end", "POST /news/count HTTP/1.1\nHost: x\nContent-Length: 0\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection(server->port());
        ASSERT_TRUE(connection.send(c.sent));
        expectRefusedUnread(connection, 400);
    }
    EXPECT_EQ(post("/news/count").json()["status"], kit::Value(1));
}

// Pictures at the byte caps of their routes (of the fewest pixels the routes take, as decoding is
// not what is tested), with the longest texts (of three bytes a character).
TEST_F(BodyLimits, TheLargestRequestOfEachRouteWithPicturesGoesThrough) {
    signIn(kDemo);
    const auto texts = [](std::size_t characters) {
        std::string text;
        for (std::size_t i = 0; i < characters; ++i) text += "\xE3\x81\x82";
        return text;
    };
    const kit::Dict item{{"name", texts(20)}, {"description", texts(100)}, {"is_open", "1"}};
    kit::Dict icon = item;
    icon.set("is_gross", "0");
    const struct {
        const char* path;
        kit::Dict params;
        std::vector<std::pair<std::string, kit::Data>> pictures;
    } cases[] = {
        {"/icon/create", icon, {{"image", pngOf(16, 16, 2 * kMiB)}}},
        {"/st/create", item, {{"image", pngOf(160, 160, 2 * kMiB)}}},
        {"/wp/create", item, {{"image", pngOf(640, 960, 4 * kMiB)}}},
        {"/homeimage/create",
         {},
         {{"homeimage0", jpegOf(640, 16, 4 * kMiB)},
          {"homeimage1", jpegOf(640, 16, 4 * kMiB)},
          {"homeimage2", jpegOf(640, 16, 4 * kMiB)}}},
        {"/user/modify",
         {{"name", texts(64)}, {"gender_status", "1"}, {"country", "JP"}, {"description", texts(1024)},
          {"url", "http://example.com/" + std::string(1024 - 19, 'u')}},
         {{"image", pngOf(16, 16, 1 * kMiB)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer answer = postWithPictures(c.path, c.params, c.pictures);
        EXPECT_EQ(answer.httpStatus, 200);
        EXPECT_EQ(answer.json()["status"], kit::Value(1)) << kit::json::write(answer.json());
    }
    EXPECT_EQ(server->bodyBytesInFlight(), 0u);
}

}  // namespace
}  // namespace servicetest
