/*
 * Tests PictureDownload against the local service's image paths: progress as received bytes over
 * the announced length, and which callbacks run on failure and on cancel. Each test starts
 * downloads and then drives the run loop with runUntilIdle until their callbacks have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "detail/PictureDownload.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"

namespace detailtest {
namespace {

class PictureDownloads : public servicetest::LocalServiceTest {
protected:
    // Resets the platform before and after each test, so no download or callback left from another
    // test reaches these counters.
    void SetUp() override {
        LocalServiceTest::SetUp();
        kit::driver::resetPlatform();
    }
    void TearDown() override {
        kit::driver::resetPlatform();
        LocalServiceTest::TearDown();
    }
};

// Received over announced: rising to 1 with a length, never above 0 without one.
TEST_F(PictureDownloads, ProgressIsReceivedOverAnnounced) {
    const struct {
        const char* picture;
        bool announced;
    } cases[] = {{"wp_1_full.jpg", true}, {"wp_2_full.jpg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        std::vector<double> progress;
        std::size_t received = 0;
        bool failed = false;
        auto download = PictureDownload::start(server->baseURL() + "/img/" + c.picture,
                                               {.progress = [&](double p) { progress.push_back(p); },
                                                .finished = [&](const kit::Data& bytes) { received = bytes.size(); },
                                                .failed = [&] { failed = true; }});
        ASSERT_TRUE(kit::driver::runUntilIdle());
        EXPECT_FALSE(failed);
        ASSERT_GT(received, 0u);
        ASSERT_GE(progress.size(), 2u);
        // The expected length equals the bytes received in both cases, even when the server
        // announced none.
        EXPECT_EQ(download->expectedContentLength(), static_cast<double>(received));
        if (c.announced) {
            EXPECT_EQ(download->totalContentLength(), static_cast<double>(received));
            EXPECT_DOUBLE_EQ(progress.back(), 1.0);
        } else {
            // Without an announced length the total stays -1, so received over it is never above
            // 0.
            EXPECT_EQ(download->totalContentLength(), -1);
            for (double p : progress) EXPECT_LE(p, 0);
        }
    }
}

TEST_F(PictureDownloads, AFailureOnlySaysSoAndACancelledOneSaysNothing) {
    int failed = 0;
    bool finished = false;
    // A connection that fails, and a reply outside 2xx whose body arrives whole.
    const std::string addresses[] = {"http://127.0.0.1:1/gone.jpg", server->baseURL() + "/img/none_such.jpg"};
    for (const auto& address : addresses)
        PictureDownload::start(address,
                               {.finished = [&](const kit::Data&) { finished = true; }, .failed = [&] { ++failed; }});
    auto cancelled = PictureDownload::start(server->baseURL() + "/img/wp_1_full.jpg",
                                            {.finished = [&](const kit::Data&) { finished = true; },
                                             .failed = [&] { finished = true; }});
    // Cancelled before the run loop turns, so none of its callbacks run.
    cancelled->cancel();
    ASSERT_TRUE(kit::driver::runUntilIdle());
    // Two failures, one for each address, and no finish from any of the three downloads.
    EXPECT_EQ(failed, 2);
    EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace detailtest
