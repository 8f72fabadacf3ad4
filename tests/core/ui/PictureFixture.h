#pragma once
// A fresh sandbox with the picture cache folders made (as at launch) and no picture held from an
// earlier test, a loopback server that hands out pictures, a screen's ImageStore, and a key window
// to put views on so the driver sees them.
#include <cstdint>
#include <memory>
#include <string>

#include "TestServer.h"
#include "core/ImageStore.h"
#include "support/SandboxFixture.h"
#include "ui/Image.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace coretest {

class PictureTest : public support::SandboxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves a PNG (or JPEG) picture of the size at `path` and returns its address.
    std::string servePicture(const std::string& path, int width, int height, double delaySeconds = 0);
    std::string serve(const std::string& path, loopback::Reply reply);
    std::size_t requestsTo(const std::string& path) const;
    // Runs the loop until every download has ended.
    static void settle();
    // Puts `view` on the key window, so that the driver finds it.
    void show(const std::shared_ptr<kit::View>& view);
    // Writes a picture into the disk cache under the file name of `url`.
    static void putOnDisk(const std::string& url, int width, int height);
    static bool isOnDisk(const std::string& url);
    // As after a restart: the disk cache lets go of the pictures it read last and the screen gets a
    // new ImageStore, so that only what a test still holds stays in memory.
    void startAFreshSession();

    loopback::TestServer server;
    std::shared_ptr<ImageStore> screenStore = ImageStore::initWithDelegate();
    std::shared_ptr<kit::Window> window;
};

// The spinner with `tag` in `host`, turning and shown.
bool spinnerTurns(kit::View& host, int tag);

}  // namespace coretest
