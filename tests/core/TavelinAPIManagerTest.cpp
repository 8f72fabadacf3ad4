/*
 * Tests how the manager loads the top pages. A page whose cache was stamped no more than 120 s ago
 * and holds a dictionary archive is answered synchronously through that page's cache callback,
 * with no request sent. Otherwise a POST carrying contents_limit goes to the loopback server. The
 * screen then hears a finish callback with the page's notification name, or a fail callback on a
 * connection error. PageScreen caches good replies under its cacheName, which stamps them and
 * makes the next load fresh. The pickup list is always requested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/TavelinAPIManager.h"
#include "core/UVUtility.h"
#include "foundation/Device.h"
#include "foundation/KeyedArchive.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"

namespace coretest {
namespace {

using kit::Dict;
using loopback::RecordedRequest;
using loopback::Reply;

// A home screen stand-in: it hears every callback, and caches a good reply as the home screen does.
class PageScreen : public kit::Object {
public:
    // Cache callbacks record their name and the dictionary they received, so tests can see which
    // page's callback answered.
    void cacheLoadSucess(const Dict& reply) { cached("cacheLoadSucess", reply); }
    void wallpaperCacheLoadSucess(const Dict& reply) { cached("wallpaperCacheLoadSucess", reply); }
    void stampCacheLoadSucess(const Dict& reply) { cached("stampCacheLoadSucess", reply); }
    void uVConnectionDidReceive(const kit::Notification& n) { finished("uVConnectionDidReceive", n); }
    void WallpaperDataDidReceive(const kit::Notification& n) { finished("WallpaperDataDidReceive", n); }
    void StampDataDidReceive(const kit::Notification& n) { finished("StampDataDidReceive", n); }
    void RecommendDataDidReceivesData(const kit::Notification& n) { finished("RecommendDataDidReceivesData", n); }
    // Failures are recorded as "fail" plus the notification name, without any analysis.
    void uVConnectionDidFailReceive(const kit::Notification& n) { heard.push_back("fail " + n.name); }

    std::string cacheName;
    std::vector<std::string> heard;
    std::vector<Dict> replies;

private:
    void cached(const std::string& callback, const Dict& reply) {
        heard.push_back(callback);
        replies.push_back(reply);
    }
    void finished(const std::string& callback, const kit::Notification& n) {
        heard.push_back(callback + " " + n.name);
        // Only an analysed dictionary with status 1 is kept and stored; storing it stamps
        // cacheName, which is what later makes the cache fresh.
        const kit::Value reply = UVConnection::instance().connectionAnalyzeWithNotification(n);
        if (const Dict* dict = reply.asDict(); dict && (*dict)["status"].intValue() == 1) {
            replies.push_back(*dict);
            ReplyCache::store(cacheName, *dict);
        }
    }
};

using Load = std::function<void(const std::shared_ptr<PageScreen>&, const std::string& cacheName)>;

// Each row gives a page's path, a call that loads it, and the strings its screen is expected to
// record on a cache hit, a finish and a failure.
struct Page {
    const char* path;
    Load load;
    const char* cacheCallback;
    const char* finish;  // callback and notification name
    const char* fail;
};

const Page kPages[] = {
    {"/top/contents",
     [](const std::shared_ptr<PageScreen>& s, const std::string& name) {
         TavelinAPIManager::sharedManager().topContentsAPI(s, 10, name);
     },
     "cacheLoadSucess", "uVConnectionDidReceive TopIconContentsDidReceivesData", "fail TopIconContentsDidReceivesError"},
    {"/wp_top/contents",
     [](const std::shared_ptr<PageScreen>& s, const std::string& name) {
         TavelinAPIManager::sharedManager().topWallpaperContentsAPI(s, 10, name);
     },
     "wallpaperCacheLoadSucess", "WallpaperDataDidReceive WallpaperDataDidReceive", "fail WallpaperDataDidReceivesError"},
    {"/st_top/contents",
     [](const std::shared_ptr<PageScreen>& s, const std::string& name) {
         TavelinAPIManager::sharedManager().topStampContentsAPI(s, 10, name);
     },
     "stampCacheLoadSucess", "StampDataDidReceive StampDataDidReceive", "fail StampDataDidReceivesError"},
};

// Status 1 makes the screen cache the reply; user_status 5 lets a test tell whether the reply was
// analysed.
constexpr const char* kReply = R"({"status": 1, "user_status": 5, "result": {"new": []}})";

class TopContentsCache : public ServiceTest {
public:
    void SetUp() override {
        ServiceTest::SetUp();
        for (const Page& page : kPages)
            server.on("POST", page.path, [](const RecordedRequest&) { return Reply{200, kReply}; });
        screen = std::make_shared<PageScreen>();
        // The cache name is the icon page's address with a locale query, the same key stampAt and
        // saveArchive write under.
        screen->cacheName = AppSettings::shared().apiURL("/top/contents") + "?locale_id=1";
    }

    // Loads the icon page; waits for the answer when a request went out.
    void loadIcons() {
        const std::size_t before = screen->heard.size();
        TavelinAPIManager::sharedManager().topContentsAPI(screen, 10, screen->cacheName);
        // A cache answer is recorded synchronously, so in that case the wait returns without
        // running a request.
        kit::RunLoop::main().runUntil([&] { return screen->heard.size() > before; });
    }

    void stampAt(double secondsAgo) {
        // The freshness stamp is a date stored in user defaults under the cache name followed by
        // "?LastUpDate".
        kit::UserDefaults::standard().setObject(kit::Date(kit::Clock::now() - secondsAgo),
                                                screen->cacheName + "?LastUpDate");
    }
    void saveArchive(const kit::Value& value) {
        UVUtility::saveCache(screen->cacheName, kit::KeyedArchive::archive(value));
    }

    std::shared_ptr<PageScreen> screen;
};

TEST_F(TopContentsCache, AnswersFromAFreshCacheAtOnceAndSendsNothing) {
    // Ages from 0 to 120 s inclusive must all be served from the cache.
    const double freshAges[] = {0, 60, 119, 120};  // exactly 120 s is still fresh
    for (double age : freshAges) {
        SCOPED_TRACE(age);
        stampAt(age);
        saveArchive(Dict{{"status", 1}, {"result", Dict{{"information", "cached"}}}});
        screen->heard.clear();
        TavelinAPIManager::sharedManager().topContentsAPI(screen, 10, screen->cacheName);
        // Synchronous: heard before the loop ran at all.
        ASSERT_EQ(screen->heard, std::vector<std::string>{"cacheLoadSucess"});
        EXPECT_EQ(screen->replies.back()["result"]["information"].stringValue(), "cached");
    }
    // The loop runs briefly so that any stray request would reach the server before the check.
    kit::RunLoop::main().runUntilIdle(0.2);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TopContentsCache, SendsTheRequestWhenTheCacheCannotAnswer) {
    struct Case {
        const char* what;
        std::function<void(TopContentsCache&)> setUp;
    };
    const Case cases[] = {
        {"no stamp", [](TopContentsCache& t) { t.saveArchive(Dict{{"status", 1}}); }},
        {"121 s old",
         [](TopContentsCache& t) {
             t.stampAt(121);
             t.saveArchive(Dict{{"status", 1}});
         }},
        {"120.5 s old",
         [](TopContentsCache& t) {
             t.stampAt(120.5);
             t.saveArchive(Dict{{"status", 1}});
         }},
        {"a stamp in the future",
         [](TopContentsCache& t) {
             t.stampAt(-1);
             t.saveArchive(Dict{{"status", 1}});
         }},
        {"a stamp that is no date",
         [](TopContentsCache& t) {
             kit::UserDefaults::standard().setObject(kit::Clock::now(), t.screen->cacheName + "?LastUpDate");
             t.saveArchive(Dict{{"status", 1}});
         }},
        {"no cache file", [](TopContentsCache& t) { t.stampAt(10); }},
        {"an archive without members",
         [](TopContentsCache& t) {
             t.stampAt(10);
             t.saveArchive(Dict{});
         }},
        {"an archive that is no dictionary",
         [](TopContentsCache& t) {
             t.stampAt(10);
             t.saveArchive(kit::Array{1, 2});
         }},
        {"a corrupt cache file",
         [](TopContentsCache& t) {
             t.stampAt(10);
             UVUtility::saveCache(t.screen->cacheName, kit::dataFromString("\x01garbage, not an archive"));
         }},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stamp and cache file are cleared before each case so that one case cannot leave the next
        // a fresh cache.
        kit::UserDefaults::standard().removeObjectForKey(screen->cacheName + "?LastUpDate");
        std::filesystem::remove(UVUtility::getCacheFileFullPath(screen->cacheName));
        c.setUp(*this);
        screen->heard.clear();
        loadIcons();
        EXPECT_EQ(screen->heard, std::vector<std::string>{"uVConnectionDidReceive TopIconContentsDidReceivesData"});
        // Every case costs exactly one request, so the count rises by one per case.
        EXPECT_EQ(server.requests().size(), ++sent);
    }
}

TEST_F(TopContentsCache, ACachedReplyIsNotAnalysedAgain) {
    loadIcons();  // fetched, analysed and cached by the screen
    ASSERT_EQ(server.requests().size(), 1u);
    ASSERT_EQ(kit::UserDefaults::standard().integerForKey("user_status"), 5);
    // Resetting user_status to 0 shows later whether a reply was analysed again, since analysing
    // the fetched reply set it to 5.
    kit::UserDefaults::standard().setInteger(0, "user_status");

    kit::Clock::advance(60);
    screen->heard.clear();
    loadIcons();

    // Within 120 s the stored reply, still holding user_status 5, is answered from the cache while
    // the default stays 0.
    EXPECT_EQ(screen->heard, std::vector<std::string>{"cacheLoadSucess"});
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(screen->replies.back()["user_status"].intValue(), 5);
    EXPECT_EQ(kit::UserDefaults::standard().integerForKey("user_status"), 0);

    kit::Clock::advance(61);  // 121 s after the fetch
    loadIcons();
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(TopContentsCache, EachPageSendsItsAddressLimitAndNames) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.path);
        screen->heard.clear();
        // A fresh cache name per page guarantees a miss, so each page sends and reports its own
        // finish.
        page.load(screen, std::string(page.path) + "?locale_id=0");
        kit::RunLoop::main().runUntil([&] { return !screen->heard.empty(); });
        EXPECT_EQ(screen->heard, std::vector<std::string>{page.finish});
        EXPECT_EQ(server.requests().back().path, page.path);
        // The limit is sent as the string "10" and is the only parameter.
        EXPECT_EQ(wireRequests().back().params, (Dict{{"contents_limit", "10"}}));
    }
    // The fourth request, sent under another cache name, carries a limit of 25.
    TavelinAPIManager::sharedManager().topContentsAPI(screen, 25, "another");
    kit::RunLoop::main().runUntil([&] { return server.requests().size() == 4; });
    EXPECT_EQ(wireRequests().back().params, (Dict{{"contents_limit", "25"}}));
}

TEST_F(TopContentsCache, EachPageAnswersItsOwnCacheCallback) {
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.path);
        // Each page is cached under its own path, so a hit must arrive through that page's own
        // cache callback.
        screen->cacheName = page.path;
        stampAt(1);
        saveArchive(Dict{{"status", 1}});
        screen->heard.clear();
        page.load(screen, page.path);
        EXPECT_EQ(screen->heard, std::vector<std::string>{page.cacheCallback});
    }
}

TEST_F(TopContentsCache, AFailedRequestReachesTheFailCallbackByName) {
    std::string closed;
    {
        // The address of a server that has already been destroyed has nothing listening, so every
        // request fails to connect.
        loopback::TestServer gone;
        closed = gone.baseURL();
    }
    AppSettings::shared().set("api_base_url", closed);
    for (const Page& page : kPages) {
        SCOPED_TRACE(page.path);
        screen->heard.clear();
        page.load(screen, page.path);
        kit::RunLoop::main().runUntil([&] { return !screen->heard.empty(); });
        EXPECT_EQ(screen->heard, std::vector<std::string>{page.fail});
    }
}

TEST_F(TopContentsCache, RecommendedUsersAreAlwaysAskedFor) {
    server.on("POST", "/pickup/lists", [](const RecordedRequest&) { return Reply{200, kReply}; });
    screen->cacheName = AppSettings::shared().apiURL("/pickup/lists");
    // The screen caches the first reply under the pickup address, yet the second call still sends.
    for (int call = 1; call <= 2; ++call) {  // the second call finds a fresh cache under its address
        screen->heard.clear();
        TavelinAPIManager::sharedManager().pickupListsAPI(screen);
        kit::RunLoop::main().runUntil([&] { return !screen->heard.empty(); });
        EXPECT_EQ(screen->heard, std::vector<std::string>{"RecommendDataDidReceivesData RecommendDataDidReceivesData"});
        EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(call));
    }
    EXPECT_TRUE(wireRequests().back().params.empty());

    // An unusable base address makes the call fail, and the screen hears the fail callback.
    AppSettings::shared().set("api_base_url", "not a url");
    screen->heard.clear();
    TavelinAPIManager::sharedManager().pickupListsAPI(screen);
    kit::RunLoop::main().runUntil([&] { return !screen->heard.empty(); });
    EXPECT_EQ(screen->heard, std::vector<std::string>{"fail uVConnectionDidFailReceive"});
}

TEST_F(TopContentsCache, StoringAReplyMakesItFreshForItsLifetime) {
    ReplyCache::store("name", Dict{{"status", 1}});
    // Storing stamps the current clock time.
    EXPECT_EQ(kit::UserDefaults::standard().objectForKey("name?LastUpDate"), kit::Value(kit::Date::now()));
    kit::Clock::advance(3600);
    // After exactly 3600 s a 3600 s lifetime still counts as fresh, a 120 s one does not, and a
    // name never stored is never fresh.
    EXPECT_TRUE(ReplyCache::freshReply("name", 3600));
    EXPECT_FALSE(ReplyCache::freshReply("name", 120));
    EXPECT_FALSE(ReplyCache::freshReply("other", 3600));
}

TEST_F(TopContentsCache, IsConnectedFollowsReachability) {
    const std::pair<kit::NetworkStatus, bool> cases[] = {
        {kit::NetworkStatus::ReachableViaWiFi, true},
        {kit::NetworkStatus::ReachableViaWWAN, true},
        {kit::NetworkStatus::NotReachable, false},
    };
    for (const auto& [status, connected] : cases) {
        kit::Reachability::shared().setStatus(status);
        EXPECT_EQ(TavelinAPIManager::sharedManager().isConnected(), connected);
    }
    // Reachability is shared, so it is reset for later tests.
    kit::Reachability::shared().reset();
}

}  // namespace
}  // namespace coretest
