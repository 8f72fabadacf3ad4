/*
 * Sets up and tears down the picture tests: each test gets a sandbox with the cache folders
 * checked, no pictures held in memory from earlier tests, and a 320 by 568 key window. Helpers
 * serve solid-color pictures from the loopback server, write pictures straight into the disk
 * cache, count the requests to a path and run the main loop until it is idle.
 */
#include "PictureFixture.h"

#include "core/TVCache.h"
#include "foundation/FileIO.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"

namespace coretest {

namespace {

// The suffix test is case sensitive, so a path ending in ".JPG" is served as PNG.
bool isJPEG(const std::string& path) { return path.ends_with(".jpg") || path.ends_with(".jpeg"); }

}  // namespace

void PictureTest::SetUp() {
    support::SandboxTest::SetUp();
    // Named images and recently read pictures are dropped before each test, so no picture stays in
    // memory from an earlier test.
    kit::Image::resetNamed();
    TVCache().TVcacheDirCheck();
    TVCache::letGoOfRecentPictures();
    window = kit::Window::create(kit::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
}

void PictureTest::TearDown() {
    // The window is released before the sandbox is torn down, so its views go first.
    window.reset();
    support::SandboxTest::TearDown();
}

std::string PictureTest::servePicture(const std::string& path, int width, int height, double delaySeconds) {
    // The fill differs from the one putOnDisk uses, so a served picture can be told apart from one
    // written to disk.
    const auto picture = kit::Image::filled(width, height, 0x3366CCFF);
    const kit::Data bytes = isJPEG(path) ? picture->jpegData(0.9) : picture->pngData();
    // The content type follows the same suffix test as the encoding, JPEG at quality 0.9 or PNG.
    loopback::Reply reply{200, kit::stringFromData(bytes), isJPEG(path) ? "image/jpeg" : "image/png"};
    reply.delaySeconds = delaySeconds;
    return serve(path, reply);
}

std::string PictureTest::serve(const std::string& path, loopback::Reply reply) {
    // The reply is captured by value, so the handler keeps its own copy after this call returns.
    server.on("GET", path, [reply](const loopback::RecordedRequest&) { return reply; });
    return server.baseURL() + path;
}

std::size_t PictureTest::requestsTo(const std::string& path) const {
    std::size_t count = 0;
    // Each matching request adds one; the path is compared exactly, query included if the recorded
    // path has one.
    for (const auto& request : server.requests()) count += request.path == path;
    return count;
}

void PictureTest::settle() { kit::RunLoop::main().runUntilIdle(); }

void PictureTest::show(const std::shared_ptr<kit::View>& view) { window->addSubview(view); }

void PictureTest::putOnDisk(const std::string& url, int width, int height) {
    const auto path = TVCache::filePathForURL(url);
    // If the URL gives no cache path, the assertion ends this helper early and nothing is written.
    ASSERT_TRUE(path.has_value());
    ASSERT_TRUE(kit::files::writeAtomically(*path, kit::Image::filled(width, height, 0xCC3366FF)->pngData()));
}

bool PictureTest::isOnDisk(const std::string& url) { return TVCache::cachedImageForURL(url) != nullptr; }

void PictureTest::startAFreshSession() {
    TVCache::letGoOfRecentPictures();
    screenStore = ImageStore::initWithDelegate();
}

bool spinnerTurns(kit::View& host, int tag) {
    for (const auto& subview : host.subviews()) {
        auto spinner = std::dynamic_pointer_cast<kit::ActivityIndicatorView>(subview);
        // The first spinner with the tag decides. A stopped or hidden spinner gives false, and so
        // does a host with none.
        if (spinner && spinner->tag() == tag) return spinner->isAnimating() && !spinner->isHidden();
    }
    return false;
}

}  // namespace coretest
