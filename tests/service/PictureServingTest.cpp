// How the local service sends its pictures: from one copy shared by the replies that send it at
// the same time, read beside the routes that read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "LocalServiceFixture.h"
#include "PictureServing.h"
#include "RawConnection.h"
#include "Store.h"
#include "StoreAccess.h"
#include "foundation/FileIO.h"

namespace servicetest {
namespace {

using PictureServing = LocalServiceTest;

// A picture of the sample data that is drawn on its first request.
std::string generatedPicture(service::Store& store) {
    return store.queryRow("SELECT name FROM pictures WHERE data IS NULL LIMIT 1")["name"].stringValue();
}

TEST_F(PictureServing, RepliesAtTheSameTimeShareOneCopy) {
    const auto file = home / "large.png";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("first")));
    const std::string generated = generatedPicture(*openStore());
    service::StoreAccess data(openStore(), dataFolder / service::kDataFileName);
    service::PictureServing pictures(data, {{"large.png", file}});
    for (const std::string& name : {std::string("large.png"), generated}) {
        SCOPED_TRACE(name);
        auto first = pictures.find(name);
        auto second = pictures.find(name);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->bytes, second->bytes);
    }
    // Once no reply holds it, the next reads it again.
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("again")));
    EXPECT_EQ(*pictures.find("large.png")->bytes, kit::dataFromString("again"));
}

TEST_F(PictureServing, AStoredPictureIsServedWhileARouteReadsTheData) {
    constexpr auto kHeldAtMost = std::chrono::seconds(2);
    const std::string name = generatedPicture(*openStore());
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false;
    bool served = false;
    bool servedWhileReading = false;
    service::Options options;
    // The read holds the data until the picture is served, or kHeldAtMost is over.
    options.routeRuns = [&](std::string_view path, service::RunsOn) {
        if (path != "/top/contents") return;
        std::unique_lock lock(mutex);
        reading = true;
        changed.notify_all();
        servedWhileReading = changed.wait_for(lock, kHeldAtMost, [&] { return served; });
    };
    restart(options);
    ASSERT_EQ(get("/img/" + name).httpStatus, 200);  // drawn and kept
    std::thread read([&] { post("/top/contents"); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, kGenerousWait, [&] { return reading; }));
    }
    EXPECT_EQ(get("/img/" + name).httpStatus, 200);
    {
        std::lock_guard lock(mutex);
        served = true;
    }
    changed.notify_all();
    read.join();
    EXPECT_TRUE(servedWhileReading);
}

}  // namespace
}  // namespace servicetest
