/*
 * Implements the HomeScreenTest fixture. It builds service replies in the envelope schema,
 * registers them as loopback POST answers during SetUp, and provides launching, home-screen
 * lookup, request counting and cache names. SetUp runs the base SetUp and resets the platform
 * before registering answers. TearDown releases the delegate and resets the platform before the
 * base TearDown. Item pictures are named by id under one address base.
 */
#include "HomeScreenFixture.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace hometest {
namespace {

// The base for every picture address in these replies.
const char* const kPicture = "http://127.0.0.1:1/pic/";

// For example, picture("101") is the base followed by "101.png".
kit::Value picture(const std::string& name) { return std::string(kPicture) + name + ".png"; }

// Builds count items with consecutive ids from firstID, each named "item <id>" with user_id 7.
// items(101, 10) gives ids 101 to 110.
kit::Array items(int firstID, int count) {
    kit::Array list;
    for (int i = 0; i < count; ++i) {
        const int id = firstID + i;
        list.push_back(kit::Dict{{"id", id}, {"name", "item " + std::to_string(id)}, {"image", picture(std::to_string(id))},
                                 {"user_id", 7}});
    }
    return list;
}

// Adds the envelope fields every reply carries around the result: status 1, no messages,
// token_status 0, and close_mode and mainte both 0.
kit::Dict envelope(kit::Dict result) {
    return kit::Dict{{"status", 1},       {"message", kit::Array{}}, {"token_status", 0},
                     {"close_mode", 0},   {"mainte", 0},             {"result", std::move(result)}};
}

// The page shares its new list (101 to 110), ranking (201 to 210), one banner and one attention
// menu, "Cats" with id 12. itemsKey chooses where the menu's three items (301 to 303) are placed,
// to suit the icons, wallpaper or stamp page.
kit::Dict pageResult(const char* itemsKey) {
    return kit::Dict{
        {"information", "Welcome to the top page"},
        {"special", kit::Array{kit::Dict{{"id", 1}, {"position", 1}, {"image", picture("banner")},
                                         {"url", "tavelin://icon_detail?id=101"}}}},
        {"new", items(101, 10)},
        {"ranking", items(201, 10)},
        {"attention", kit::Array{kit::Dict{{"attention", kit::Dict{{"title", "Cats"}, {"id", 12}}},
                                           {"condition", kit::Dict{}},
                                           {itemsKey, items(301, 3)}}}},
    };
}

}  // namespace

// The icons page adds one promoted app, one home image and one user (all tied to user 7), plus the
// new_app_version field.
kit::Dict iconsReply() {
    kit::Dict result = pageResult("icons");
    result.set("cpi", kit::Array{kit::Dict{{"target_id", "555"}, {"image", picture("app")}, {"target_name", "App"},
                                           {"is_download", 0}, {"click_url", "https://apps.example/app"},
                                           {"asp_campaign_id", "9"}}});
    result.set("home_image", kit::Array{kit::Dict{{"user_id", 7}, {"image", picture("home")}}});
    result.set("user", kit::Array{kit::Dict{{"id", 7}, {"name", "Seven"}, {"image", picture("user")}}});
    result.set("new_app_version", "1.0");
    return envelope(std::move(result));
}

kit::Dict pageReply(const char* itemsKey) { return envelope(pageResult(itemsKey)); }

kit::Dict newsReply(int count) {
    kit::Dict reply = envelope(kit::Dict{{"count", count}});
    reply.set("token_status", 1);  // asked only while logged in
    return reply;
}

void HomeScreenTest::SetUp() {
    // Runs the base setup first and resets the platform before any answers are registered.
    coretest::ServiceTest::SetUp();
    kit::driver::resetPlatform();
    answer("/top/contents", iconsReply());
    answer("/wp_top/contents", pageReply("wps"));
    answer("/st_top/contents", pageReply("sts"));
    answer("/news/count", newsReply(0));
    // The lists and rankings the home screen opens find nothing.
    const kit::Dict nothing = envelope(kit::Dict{{"title", ""}, {"lists", kit::Array{}}, {"page", 1}, {"count", 0}});
    // The same empty list reply answers every listed search path.
    for (const char* path : {"/icon/search", "/wp/search", "/st/search", "/ranking/search", "/wp_ranking/search",
                             "/st_ranking/search", "/ad/search"})
        answer(path, nothing);
    kit::Dict detail = envelope(kit::Dict{{"id", 101}, {"name", "item 101"}});  // for the detail screens it opens,
    detail.set("token_status", 1);                                               // keeping the session
    for (const char* path : {"/icon/detail", "/wp/detail", "/st/detail"}) answer(path, detail);
}

void HomeScreenTest::TearDown() {
    // Releases the delegate before the platform reset, so the fixture holds no app while the reset
    // runs.
    app.reset();
    kit::driver::resetPlatform();
    coretest::ServiceTest::TearDown();
}

// Writes the reply as JSON and registers it through answerRaw.
void HomeScreenTest::answer(const std::string& path, const kit::Dict& reply) { answerRaw(path, kit::json::write(reply)); }

void HomeScreenTest::answerRaw(const std::string& path, std::string body) {
    // The body is moved into the handler, which answers every matching POST with status 200 and
    // that same body.
    server.on("POST", path, [body = std::move(body)](const loopback::RecordedRequest&) { return loopback::Reply{200, body}; });
}

std::shared_ptr<AppDelegate> HomeScreenTest::launch() {
    // The flag is set before the delegate is created so it is already in place when launch reads
    // the defaults.
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    app = AppDelegate::create();
    kit::Application::shared().launch(app);
    // EXPECT rather than ASSERT, so the delegate is still returned and stored even if the loop
    // does not become idle.
    EXPECT_TRUE(kit::driver::runUntilIdle());
    return app;
}

std::shared_ptr<FirstViewController> HomeScreenTest::home() const {
    // The first tab must hold a navigation controller. at(0) throws if there are no tabs, and the
    // casts give null if the types differ.
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers().at(0));
    return std::dynamic_pointer_cast<FirstViewController>(navigation->viewControllers().front());
}

int HomeScreenTest::requestsTo(const std::string& path) const {
    int count = 0;
    // Counts recorded requests whose path matches, whatever their method.
    for (const auto& request : server.requests()) count += request.path == path;
    return count;
}

std::string HomeScreenTest::cacheName(const std::string& path) const {
    // Turns the path into the full API URL from AppSettings and then into the cache file name the
    // home screen uses for it.
    return FirstViewController::getCacheFileName(AppSettings::shared().apiURL(path));
}

}  // namespace hometest
