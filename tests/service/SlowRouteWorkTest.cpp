// A write's slow work that needs no store (a posted picture decoded, checked and encoded again, a
// capture's thumbnail drawn, a password's digest derived) runs without the data held: reads and
// other writes are answered meanwhile, and what the route read before is checked again after, so
// that a session ended meanwhile stores nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "LocalServiceFixture.h"
#include "RawConnection.h"
#include "SampleUsers.h"
#include "Store.h"
#include "StoreAccess.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Json.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

struct SlowRoute {
    const char* name;
    const char* path;
    kit::Dict params;
};

kit::Value picture(int width, int height) { return kit::Value(kit::Image::filled(width, height, 0x3B7DD8FF)); }

// Every route with slow work, as the sample's demo user sends it.
std::vector<SlowRoute> slowRoutes() {
    return {
        {"icon", "/icon/create", {{"name", "Held"}, {"is_open", "1"}, {"is_gross", "0"}, {"image", picture(144, 144)}}},
        {"stamp", "/st/create", {{"name", "Held"}, {"is_open", "1"}, {"image", picture(160, 160)}}},
        {"wallpaper", "/wp/create", {{"name", "Held"}, {"is_open", "1"}, {"image", picture(640, 1136)}}},
        {"captures", "/homeimage/create", {{"homeimage0", picture(640, 960)}, {"homeimage2", picture(640, 1136)}}},
        {"profile picture",
         "/user/modify",
         {{"gender_status", "2"}, {"url", "https://example.test/"}, {"image", picture(114, 114)}}},
        {"password", "/user/modify", {{"old_password", "demo1234"}, {"new_password", "held1234"}}},
    };
}

// The first slow work begun once it is made waits until it is released.
struct Hold {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> taken{false};
};

class SlowRouteWork : public LocalServiceTest {
protected:
    void SetUp() override {
        LocalServiceTest::SetUp();
        signIn(kDemo);
    }
    void TearDown() override {
        service::setUnlockedHook(nullptr);
        LocalServiceTest::TearDown();
    }

    static std::shared_ptr<Hold> holdSlowWork() {
        auto hold = std::make_shared<Hold>();
        service::setUnlockedHook([hold] {
            if (hold->taken.exchange(true)) return;
            hold->started.set_value();
            hold->released.wait();
        });
        return hold;
    }

    // Framed here with the application's token, sent from another thread: the reply's JSON.
    std::future<kit::Value> sent(const std::string& path, const kit::Dict& params) {
        auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + path), params);
        return std::async(std::launch::async, [request] {
            return kit::json::parse(kit::stringFromData(kit::URLConnection::sendSynchronousRequest(request).body));
        });
    }

    // What the slow routes write of the demo user's.
    std::string kept() const {
        return kit::json::write(openStore()->queryRow(
            "SELECT (SELECT COUNT(*) FROM items) AS items, (SELECT COUNT(*) FROM pictures) AS pictures,"
            " (SELECT group_concat(id) FROM home_images WHERE user_id = ?1) AS captures, users.image, users.password,"
            " profiles.gender_status, profiles.url FROM users LEFT JOIN profiles ON profiles.user_id = users.id"
            " WHERE users.id = ?1",
            {kDemo}));
    }
};

bool answers(std::future<kit::Value>& reply) { return reply.wait_for(kGenerousWait) == std::future_status::ready; }

TEST_F(SlowRouteWork, ReadsAndWritesAreAnsweredWhileARoutesSlowWorkRuns) {
    for (const SlowRoute& route : slowRoutes()) {
        SCOPED_TRACE(route.name);
        const auto hold = holdSlowWork();
        auto held = sent(route.path, route.params);
        const bool started = hold->started.get_future().wait_for(kGenerousWait) == std::future_status::ready;
        bool answered = false;
        std::future<kit::Value> read, write;
        if (started) {
            read = sent("/news/count", {});
            write = sent("/user/follow", {{"target_user_id", std::to_string(kDan)}});
            // A deadlock guard, not a measure: a request held behind the slow work never answers.
            answered = answers(read) && answers(write);
        }
        hold->release.set_value();
        ASSERT_TRUE(started);
        ASSERT_TRUE(answered);
        EXPECT_EQ(read.get()["status"].intValue(), 1);
        EXPECT_EQ(write.get()["status"].intValue(), 1);
        EXPECT_EQ(held.get()["status"].intValue(), 1);
    }
}

TEST_F(SlowRouteWork, ARouteWhoseSessionEndedDuringItsSlowWorkStoresNothing) {
    for (const SlowRoute& route : slowRoutes()) {
        SCOPED_TRACE(route.name);
        signIn(kDemo);
        const std::string before = kept();
        const auto hold = holdSlowWork();
        auto held = sent(route.path, route.params);
        const bool started = hold->started.get_future().wait_for(kGenerousWait) == std::future_status::ready;
        bool signedOut = false;
        if (started) {
            auto out = sent("/login/out", {});
            signedOut = answers(out) && out.get()["status"].intValue() == 1;
        }
        hold->release.set_value();
        ASSERT_TRUE(started);
        ASSERT_TRUE(signedOut);
        const kit::Value reply = held.get();
        EXPECT_EQ(reply["status"].intValue(), 0);
        EXPECT_EQ(reply["message"][0].stringValue(), "Please log in again.");
        EXPECT_EQ(reply["token_status"].intValue(), 0);
        EXPECT_EQ(kept(), before);
    }
}

}  // namespace
}  // namespace servicetest
