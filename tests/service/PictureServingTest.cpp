// How the local service finds its pictures: a small one from a copy shared by the replies that
// send it, the copies within their own bound; a file read afresh; loads of different pictures side
// by side, and beside the routes that read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "LocalServiceFixture.h"
#include "PictureCopies.h"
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

// The whole body of a found picture, read a piece at a time on a worker's terms.
kit::Data bytesOf(service::ReplyBody& body) {
    kit::Data bytes;
    while (bytes.size() < body.size()) {
        const auto piece = body.piece(bytes.size(), body.size());
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

TEST_F(PictureServing, ASmallPictureIsSentFromOneCopyAndAFileIsReadAfresh) {
    const auto file = home / "large.png";
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("first")));
    const std::string generated = generatedPicture(*openStore());
    service::StoreAccess data(openStore(), dataFolder / service::kDataFileName);
    service::PictureServing pictures(data, {{"large.png", file}});
    auto first = pictures.find(generated);
    auto second = pictures.find(generated);
    ASSERT_TRUE(first && second);
    ASSERT_GT(first->body->size(), 0u);
    EXPECT_EQ(first->body->piece(0, 1).data(), second->body->piece(0, 1).data());

    const auto before = pictures.find("large.png");
    ASSERT_TRUE(before);
    EXPECT_EQ(bytesOf(*before->body), kit::dataFromString("first"));
    ASSERT_TRUE(kit::files::writeAtomically(file, kit::dataFromString("again")));
    EXPECT_EQ(bytesOf(*pictures.find("large.png")->body), kit::dataFromString("again"));
    // A reply that began with the file as it was sends nothing of the new one.
    EXPECT_THROW(before->body->piece(0, 5), std::runtime_error);
}

TEST_F(PictureServing, CopiesAreKeptWithinTheirBoundTheLeastRecentlyAskedGoingFirst) {
    service::PictureCopies copies(100);
    const auto copy = [&](const std::string& key) { return copies.keep(key, kit::Data(40, 'x')); };
    const auto a = copy("a");
    copy("b");
    EXPECT_EQ(copies.find("a"), a);  // now asked more recently than "b"
    copy("c");                       // 120 bytes: "b" goes
    EXPECT_FALSE(copies.find("b"));
    EXPECT_TRUE(copies.find("a") && copies.find("c"));
    EXPECT_EQ(copy("a"), a);  // kept already: shared
    // Larger than the bound: sent, never kept.
    EXPECT_EQ(copies.keep("large", kit::Data(101, 'y'))->size(), 101u);
    EXPECT_FALSE(copies.find("large"));
    EXPECT_TRUE(copies.find("a") && copies.find("c"));
}

TEST_F(PictureServing, LoadsOfDifferentPicturesRunSideBySide) {
    {
        auto store = openStore();
        service::addRawPicture(*store, "held.png", kit::Data(1000, 'h'));
        service::addRawPicture(*store, "other.png", kit::Data(1000, 'o'));
    }
    service::StoreAccess data(openStore(), dataFolder / service::kDataFileName);
    std::promise<void> holding;
    std::promise<void> release;
    auto released = release.get_future().share();
    service::PictureServing pictures(data, {}, [&](const std::string& name) {
        if (name != "held.png") return;
        holding.set_value();
        released.wait_for(kGenerousWait);
    });
    auto held = std::async(std::launch::async, [&] { return pictures.find("held.png"); });
    ASSERT_EQ(holding.get_future().wait_for(kGenerousWait), std::future_status::ready);
    auto other = std::async(std::launch::async, [&] { return pictures.find("other.png"); });
    const bool otherWhileHeld = other.wait_for(kGenerousWait) == std::future_status::ready;
    release.set_value();
    EXPECT_TRUE(otherWhileHeld);
    const auto found = other.get();
    ASSERT_TRUE(found);
    EXPECT_EQ(bytesOf(*found->body), kit::Data(1000, 'o'));
    ASSERT_TRUE(held.get());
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
