/*
 * Drives ImageStore against a loopback test server and a recording delegate, checking which
 * delegate message each reply yields, when downloads are shared, retried, cancelled or ended with
 * the store, how large downloads are decoded, and how one budget shared by all stores drops least
 * recently used pictures. The fixture serves a fixed Reply per path, and waitFor runs the main
 * loop until enough messages arrived and the loop is idle, so checks see the store after its
 * callbacks. RecordingDelegate samples the store inside each message, because downloadedData is
 * readable only then. HttpClient's GET is checked against the same server.
 */
#include "core/ImageStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlainPicture.h"
#include "TestServer.h"
#include "core/HttpClient.h"
#include "foundation/RunLoop.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"
#include "ui/ImageDecodeCount.h"
#include "ui/PictureBounds.h"

namespace {

using loopback::RecordedRequest;
using loopback::Reply;

constexpr double kSlow = 5;  // seconds: a reply that comes only after the test has ended

// One delegate message as recorded, with the store's state sampled at the moment of the call
// rather than after it.
struct Heard {
    std::string what;  // "image" or "fail"
    std::string url;
    // Set only for failures that carry an error; a bad HTTP reply fails with its status code and
    // no error.
    std::optional<kit::Error> error;
    int statusCode = 0;
    bool held = false;  // the store held a picture for the address when the message came
    std::optional<std::string> body;  // the downloaded bytes the store gave then
};

class RecordingDelegate : public ImageStoreDelegate {
public:
    void imageStoreDidGetNewImage(ImageStore& store, const std::string& url) override {
        // Read while the message is being delivered; the tests check that downloadedData is null
        // afterwards, so the body can only be seen here.
        const kit::Data* body = store.downloadedData(url);
        heard.push_back({"image", url, std::nullopt, 0, store.getImageNoRequest(url) != nullptr,
                         body ? std::optional(kit::stringFromData(*body)) : std::nullopt});
        // onImage runs after recording, so a hook that drops the store still leaves this message
        // in heard.
        if (onImage) onImage(store, url);
    }
    void imageStoreDidFailDownload(ImageStore&, const std::optional<kit::Error>& error, int statusCode) override {
        // Failure messages carry no address, so url is left empty.
        heard.push_back({"fail", "", error, statusCode, false, std::nullopt});
    }

    std::vector<Heard> heard;
    std::function<void(ImageStore&, const std::string&)> onImage;
};

// Encodes a solid width by height picture as PNG bytes for use as a reply body.
std::string pngBytes(int width, int height, std::uint32_t rgba) {
    return kit::stringFromData(kit::Image::filled(width, height, rgba)->pngData());
}

class ImageStoreDownloads : public support::SandboxTest {
protected:
    // Registers a fixed reply for GET on path and returns the absolute address to hand to the
    // store.
    std::string serve(const std::string& path, Reply reply) {
        server.on("GET", path, [reply](const RecordedRequest&) { return reply; });
        return server.baseURL() + path;
    }
    // Counts recorded requests by path, telling whether a second ask reused a download or started
    // a new one.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    // Runs the loop until the delegate heard `count` messages, then until the loop has no more work.
    void waitFor(std::size_t count) {
        kit::RunLoop::main().runUntil([&] { return delegate->heard.size() >= count; });
        // Draining the loop after the count is reached gives any extra, unwanted message time to
        // arrive, so size checks catch duplicates.
        kit::RunLoop::main().runUntilIdle();
    }

    loopback::TestServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    // Tests reset either pointer to check that a gone delegate or a gone store behaves.
    std::shared_ptr<ImageStore> store = ImageStore::initWithDelegate(delegate);
};

// Each reply gets exactly one message: decodable pictures with 200 give an image message and are
// held, while a non-picture body, an error status even with picture bytes, or an empty body fail
// with the reply's status and no error.
TEST_F(ImageStoreDownloads, EachReplyGivesItsMessageAndPair) {
    const std::string html = "<html><body>not here</body></html>";
    const struct {
        const char* name;
        Reply reply;
        const char* what;
        int statusCode;
        bool held;
    } cases[] = {
        {"png", {200, pngBytes(4, 3, 0xFF0000FF), "image/png"}, "image", 0, true},
        {"jpeg", {200, kit::stringFromData(kit::Image::filled(4, 3, 0x00FF00FF)->jpegData(0.8)), "image/jpeg"},
         "image", 0, true},
        {"web page", {200, html, "text/html"}, "fail", 200, false},
        {"not found", {404, html, "text/html"}, "fail", 404, false},
        {"picture with an error status", {500, pngBytes(2, 2, 0xFFFFFFFF), "image/png"}, "fail", 500, false},
        {"empty body", {200, "", "image/png"}, "fail", 200, false},
    };
    // The counter gives every case its own path, so no case sees a picture an earlier case left
    // held.
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->heard.clear();
        const std::string url = serve("/img/" + std::to_string(++number), c.reply);

        // A first ask returns nothing and starts the download; the picture arrives only through
        // the run loop.
        EXPECT_EQ(store->getImage(url), nullptr);
        waitFor(1);

        ASSERT_EQ(delegate->heard.size(), 1u);
        const Heard& heard = delegate->heard[0];
        EXPECT_EQ(heard.what, c.what);
        EXPECT_FALSE(heard.error.has_value());
        EXPECT_EQ(heard.statusCode, c.statusCode);
        EXPECT_EQ(heard.held, c.held);
        if (heard.what == "image") {
            EXPECT_EQ(heard.url, url);
            EXPECT_EQ(heard.body, c.reply.body);
        }
        EXPECT_EQ(store->downloadedData(url), nullptr);  // only while the message is sent
        const auto held = store->getImageNoRequest(url);
        EXPECT_EQ(held != nullptr, c.held);
        if (held) {
            // Both picture cases are 4 by 3, so width 4 shows the held picture is the decoded
            // body.
            EXPECT_EQ(held->width(), 4);
        }
    }
}

// Bodies over kit::kLargestPictureBytes fail with a URL error and status 0, with or without a
// stated length, and a picture within the byte bound but with too many pixels fails with status
// 200; no case adds to the decode count.
TEST_F(ImageStoreDownloads, APicturePastABoundFailsWithoutBeingDecoded) {
    std::string padded = pngBytes(4, 3, 0xFF0000FF);  // bytes after its end, which decoders pass over
    // The body becomes exactly kLargestPictureBytes + 1 bytes while still starting as a valid PNG.
    padded.resize(static_cast<std::size_t>(kit::kLargestPictureBytes) + 1, '\0');
    const struct {
        const char* name;
        Reply reply;
        std::optional<long> error;
        int statusCode;
    } cases[] = {
        {"too long, with its length", {200, padded, "image/png"}, kit::kURLErrorDataLengthExceedsMaximum, 0},
        {"too long, without a length", {200, padded, "image/png", {}, 0, true}, kit::kURLErrorDataLengthExceedsMaximum,
         0},
        {"16384 x 16384 pixels", {200, kit::stringFromData(service::plainPNG(16384, 16384)), "image/png"}, std::nullopt,
         200},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->heard.clear();
        const std::string url = serve("/img/bound" + std::to_string(++number) + ".png", c.reply);
        // Read before each ask so the last check sees whether this download was decoded.
        const std::size_t decoded = kit::decodedImageCount();

        EXPECT_EQ(store->getImage(url), nullptr);
        waitFor(1);

        ASSERT_EQ(delegate->heard.size(), 1u);
        EXPECT_EQ(delegate->heard[0].what, "fail");
        EXPECT_EQ(delegate->heard[0].statusCode, c.statusCode);
        // Only the error code is compared, and the pixel case expects no error at all.
        EXPECT_EQ(delegate->heard[0].error ? std::optional(delegate->heard[0].error->code) : std::nullopt, c.error);
        EXPECT_EQ(store->getImageNoRequest(url), nullptr);
        EXPECT_EQ(kit::decodedImageCount(), decoded);
    }
}

// A closed port and a string that is no address both fail with a URL-domain error and status 0.
TEST_F(ImageStoreDownloads, AFailedConnectionGivesItsErrorAndStatusZero) {
    std::string closed;
    {
        loopback::TestServer gone;
        closed = gone.baseURL() + "/a.png";
    }
    store->getImage(closed);
    store->getImage("not an address");
    waitFor(2);

    ASSERT_EQ(delegate->heard.size(), 2u);
    std::vector<long> codes;
    for (const auto& heard : delegate->heard) {
        EXPECT_EQ(heard.what, "fail");
        EXPECT_EQ(heard.statusCode, 0);
        ASSERT_TRUE(heard.error.has_value());
        EXPECT_EQ(heard.error->domain, kit::kURLErrorDomain);
        codes.push_back(heard.error->code);
    }
    // Codes are searched, not indexed, because the two failures may arrive in either order.
    EXPECT_NE(std::find(codes.begin(), codes.end(), kit::kURLErrorCannotConnectToHost), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), kit::kURLErrorBadURL), codes.end());
}

// Two asks while a delayed reply is pending share one request and one message; the held picture
// then answers a third ask with no request.
TEST_F(ImageStoreDownloads, TwoAsksBeforeTheEndMakeOneDownloadAndOneMessage) {
    const std::string url = serve("/a.png", {200, pngBytes(2, 2, 0x123456FF), "image/png", {}, 0.1});
    EXPECT_EQ(store->getImage(url), nullptr);
    EXPECT_EQ(store->getImage(url), nullptr);
    waitFor(1);

    EXPECT_EQ(delegate->heard.size(), 1u);
    EXPECT_EQ(requestsTo("/a.png"), 1u);
    EXPECT_NE(store->getImage(url), nullptr);  // held now: no new download
    // Running the loop idle gives any stray second request time to reach the server before
    // counting again.
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(requestsTo("/a.png"), 1u);
}

// A failure is not remembered: a second ask for a 404 address requests it again and gets a second
// failure message.
TEST_F(ImageStoreDownloads, AfterAFailureTheNextAskDownloadsAgain) {
    const std::string url = serve("/missing.png", {404, "", "text/plain"});
    store->getImage(url);
    waitFor(1);
    store->getImage(url);
    waitFor(2);
    EXPECT_EQ(requestsTo("/missing.png"), 2u);
    EXPECT_EQ(delegate->heard.size(), 2u);
}

// An empty address returns nothing, starts no transfer and sends no message.
TEST_F(ImageStoreDownloads, AnEmptyAddressStartsNothing) {
    EXPECT_EQ(store->getImage(""), nullptr);
    EXPECT_EQ(store->getImageNoRequest(""), nullptr);
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 0u);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->heard.empty());
}

// Cancelling one address or all stops transfers at once and suppresses their messages, and a
// cancelled address downloads anew when asked again.
TEST_F(ImageStoreDownloads, CancelledDownloadsSayNothing) {
    const Reply slow{200, pngBytes(2, 2, 0xFFFFFFFF), "image/png", {}, kSlow};
    const std::string a = serve("/a.png", slow);
    const std::string b = serve("/b.png", slow);
    const std::string c = serve("/c.png", slow);

    store->getImage(a);
    store->getImage(b);
    store->cancelConnectionForUrl(a);
    store->cancelConnectionForUrl(server.baseURL() + "/never-asked.png");  // nothing running: no effect
    // Only b is still running: cancelling a ended it and the never-asked address changed nothing.
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 1u);
    store->getImage(c);
    store->cancelAllConnections();
    // Both b and c ended, leaving no transfer.
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 0u);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->heard.empty());
    EXPECT_EQ(store->getImageNoRequest(a), nullptr);

    // Serves a again without a delay, so this download finishes within the test.
    serve("/a.png", {200, pngBytes(2, 2, 0xFFFFFFFF), "image/png"});
    store->getImage(a);  // a cancelled address downloads anew
    waitFor(1);
    ASSERT_EQ(delegate->heard.size(), 1u);
    EXPECT_EQ(delegate->heard[0].url, a);
}

// Destroying the store ends its transfer at once, and the slow reply never produces a message.
TEST_F(ImageStoreDownloads, ADestroyedStoreSaysNothingAndEndsItsDownloads) {
    const std::string url = serve("/a.png", {200, pngBytes(2, 2, 0xFFFFFFFF), "image/png", {}, kSlow});
    store->getImage(url);
    store.reset();
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 0u);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(delegate->heard.empty());
}

// With the delegate gone the download still completes and the store holds the picture.
TEST_F(ImageStoreDownloads, AGoneDelegateHearsNothingWhileThePictureIsStillHeld) {
    const std::string url = serve("/a.png", {200, pngBytes(3, 3, 0xFFFFFFFF), "image/png", {}, 0.1});
    store->getImage(url);
    delegate.reset();
    // Waits on the store rather than on messages, since no delegate is left to record them.
    kit::RunLoop::main().runUntil([&] { return store->getImageNoRequest(url) != nullptr; });
    EXPECT_NE(store->getImageNoRequest(url), nullptr);
}

// Resetting the store inside the image message is allowed: the other, slow download ends with the
// store and no second message follows.
TEST_F(ImageStoreDownloads, AnOwnerMayDropTheStoreFromInsideTheReport) {
    const std::string url = serve("/a.png", {200, pngBytes(2, 2, 0xFFFFFFFF), "image/png"});
    const std::string other = serve("/b.png", {200, pngBytes(2, 2, 0xFFFFFFFF), "image/png", {}, kSlow});
    // The hook captures the fixture's store pointer by reference, so resetting it destroys the
    // store during its own message.
    delegate->onImage = [&](ImageStore&, const std::string&) { store.reset(); };
    store->getImage(url);
    store->getImage(other);
    kit::RunLoop::main().runUntil([&] { return !store; });
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 0u);  // the other download ended with the store
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate->heard.size(), 1u);
}

// A 2048 by 2048 download is decoded to the side each case lists: 1136 with the store's own box,
// 228 in a 228 box and 640 in a 640 by 100 box, while size() still reports 2048 points.
TEST_F(ImageStoreDownloads, ADownloadIsDecodedNoLargerThanWhereItShows) {
    const std::string large = kit::stringFromData(service::plainPNG(2048, 2048));
    const struct {
        const char* name;
        std::optional<kit::PixelBox> box;  // none: the store's own
        int side;
    } cases[] = {
        {"on the screen", std::nullopt, 1136},
        {"in a thumbnail", kit::PixelBox{228, 228}, 228},
        {"in a strip", kit::PixelBox{640, 100}, 640},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->heard.clear();
        const std::string url = serve("/img/large" + std::to_string(++number) + ".png", {200, large, "image/png"});
        // setShownBox carries over to later cases, so the case using the store's own box must come
        // first.
        if (c.box) store->setShownBox(*c.box);
        store->getImage(url);
        waitFor(1);
        const auto image = store->getImageNoRequest(url);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), c.side);
        EXPECT_EQ(image->height(), c.side);
        EXPECT_DOUBLE_EQ(image->size().width, 2048);  // the whole picture's size in points
    }
}

// All stores share the budget ImageStore::kHeldPictureBytes: pictures added alternately to two
// stores are kept within it by dropping the least recently used, a picture held by two stores
// counts once, and a dropped download is fetched and decoded again.
TEST_F(ImageStoreDownloads, AllStoresKeepWithinOneBudgetAndADroppedPictureIsDecodedAgain) {
    constexpr int kSide = 1024;  // 4 MB of pixels, shown whole on the screen
    // 1024 * 1024 * 4 = 4194304 bytes per picture.
    constexpr std::size_t kBytes = std::size_t{kSide} * kSide * 4;
    const std::size_t before = ImageStore::heldBytes();
    // other has no delegate, so only store's messages reach waitFor.
    auto other = ImageStore::initWithDelegate();
    const std::string first =
        serve("/img/first.png", {200, kit::stringFromData(service::plainPNG(kSide, kSide)), "image/png"});
    store->getImage(first);
    waitFor(1);
    ASSERT_TRUE(store->getImageNoRequest(first));
    const auto kept = kit::Image::filled(kSide, kSide, 0x00FF00FF);
    other->setImage(kept, "http://h/kept.png");
    store->setImage(kept, "http://h/kept-too.png");  // held twice, counted once
    // Two pictures count: the decoded first download and kept, which both stores hold.
    EXPECT_EQ(ImageStore::heldBytes() - before, 2 * kBytes);

    for (int i = 0; i < 12; ++i) {
        auto& holder = i % 2 == 0 ? store : other;
        holder->setImage(kit::Image::filled(kSide, kSide, 0x0000FFFF), "http://h/" + std::to_string(i) + ".png");
        // Asking for kept each round marks it recently used, so it survives while kept-too, never
        // asked for, is dropped.
        EXPECT_TRUE(other->getImageNoRequest("http://h/kept.png"));  // asked for: recently used
        EXPECT_LE(ImageStore::heldBytes(), ImageStore::kHeldPictureBytes);
        EXPECT_TRUE(holder->getImageNoRequest("http://h/" + std::to_string(i) + ".png"));
    }
    // The total plus one more picture reaches the budget, so eviction freed no more than the
    // newest picture needed.
    EXPECT_GE(ImageStore::heldBytes() + kBytes, ImageStore::kHeldPictureBytes);  // dropped no more than needed
    // The loop's first picture is dropped as well, being older than every later one.
    EXPECT_EQ(store->getImageNoRequest("http://h/0.png"), nullptr);
    EXPECT_EQ(store->getImageNoRequest("http://h/kept-too.png"), nullptr);  // least recently used

    // The dropped download is downloaded and decoded again when asked for.
    const std::size_t decoded = kit::decodedImageCount();
    delegate->heard.clear();
    // The first download was dropped too, so a plain lookup finds nothing.
    EXPECT_EQ(store->getImageNoRequest(first), nullptr);
    EXPECT_EQ(store->getImage(first), nullptr);
    waitFor(1);
    EXPECT_TRUE(store->getImageNoRequest(first));
    // One new decode and a second server request show the picture was fetched anew rather than
    // kept in any form.
    EXPECT_EQ(kit::decodedImageCount(), decoded + 1);
    EXPECT_EQ(requestsTo("/img/first.png"), 2u);

    other.reset();  // a store that goes gives back what it held
    store->clearAllImages();
    // Returning to the starting total shows both stores released every byte they added.
    EXPECT_EQ(ImageStore::heldBytes(), before);
}

// setImage replaces what an address holds, getImage returns a held picture without a transfer, and
// clearing one address or all removes only what it names.
TEST_F(ImageStoreDownloads, HeldPicturesAreSetAndCleared) {
    const auto red = kit::Image::filled(1, 1, 0xFF0000FF);
    const auto blue = kit::Image::filled(1, 1, 0x0000FFFF);
    store->setImage(red, "http://h/a.png");
    store->setImage(blue, "http://h/b.png");
    EXPECT_EQ(store->getImage("http://h/a.png"), red);  // held: no download
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 0u);
    store->setImage(blue, "http://h/a.png");
    EXPECT_EQ(store->getImageNoRequest("http://h/a.png"), blue);

    store->clearImageForUrl("http://h/a.png");
    EXPECT_EQ(store->getImageNoRequest("http://h/a.png"), nullptr);
    EXPECT_EQ(store->getImageNoRequest("http://h/b.png"), blue);
    store->clearAllImages();
    EXPECT_EQ(store->getImageNoRequest("http://h/b.png"), nullptr);
}

// Records each success's body and status and each failure, for the HttpClient tests.
class RecordingClientDelegate : public HttpClientDelegate {
public:
    void httpClientSucceeded(HttpClient&, const kit::URLResponse& response, const kit::Data& data) override {
        bodies.push_back(kit::stringFromData(data));
        statuses.push_back(response.statusCode);
    }
    void httpClientFailed(HttpClient&, const kit::Error& error) override { errors.push_back(error); }

    std::vector<std::string> bodies;
    std::vector<int> statuses;
    std::vector<kit::Error> errors;
};

// Reuses the ImageStore fixture for its server and serve helper.
class HttpClientGet : public ImageStoreDownloads {};

// Parameters travel as an encoded query: the server decodes b back to one value with its space, &
// and = intact, and the integer 12 arrives as text.
TEST_F(HttpClientGet, AppendsTheParametersAsAnEncodedQuery) {
    const std::string url = serve("/q", {200, "body", "text/plain"});
    auto receiver = std::make_shared<RecordingClientDelegate>();
    auto client = HttpClient::initWithDelegate(receiver);
    client->get(url, kit::Dict{{"b", "x y&z=1"}, {"a", 12}});
    kit::RunLoop::main().runUntil([&] { return !receiver->bodies.empty(); });

    ASSERT_EQ(receiver->bodies, std::vector<std::string>{"body"});
    EXPECT_EQ(receiver->statuses, std::vector<int>{200});
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].params.size(), 2u);
    EXPECT_EQ(requests[0].param("a"), "12");
    EXPECT_EQ(requests[0].param("b"), "x y&z=1");
}

// A second get on the same client replaces the first: one transfer runs, only the fast body
// arrives, and the replaced request reports no error.
TEST_F(HttpClientGet, ANewGetReplacesTheRunningOne) {
    const std::string slow = serve("/slow", {200, "slow", "text/plain", {}, kSlow});
    const std::string fast = serve("/fast", {200, "fast", "text/plain"});
    auto receiver = std::make_shared<RecordingClientDelegate>();
    auto client = HttpClient::initWithDelegate(receiver);
    client->get(slow, std::nullopt);
    client->get(fast, kit::Dict{});
    EXPECT_EQ(kit::RunLoop::main().transferCount(), 1u);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(receiver->bodies, std::vector<std::string>{"fast"});
    EXPECT_TRUE(receiver->errors.empty());
}

}  // namespace
