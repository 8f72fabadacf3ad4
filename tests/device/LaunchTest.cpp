// The shell's launch in this process, against hosts the test controls.
#include "Launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/SandboxFixture.h"
#include "support/TestServer.h"
#include "ui/Image.h"

namespace device {
namespace {

class DeviceLaunchTest : public support::SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");  // the Top screen in front
        kit::UserDefaults::standard().synchronize();
    }

    std::unique_ptr<Launch> launch(const std::string& apiURL = {}) {
        std::string whyNot;
        auto launched = Launch::start({.home = home, .apiURL = apiURL, .country = {}, .language = {}, .model = {}}, &whyNot);
        EXPECT_TRUE(launched) << whyNot;
        return launched;
    }
};

// The first match of `wanted` among the views of a JSON screen dump, depth first.
const kit::Dict* findView(const kit::Value& views, const std::function<bool(const kit::Dict&)>& wanted) {
    const kit::Array* list = views.asArray();
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const kit::Dict* view = (*list)[i].asDict();
        if (!view) continue;
        if (wanted(*view)) return view;
        if (const auto* inner = findView((*view)["subviews"], wanted)) return inner;
    }
    return nullptr;
}

std::string handleOf(const std::function<bool(const kit::Dict&)>& wanted) {
    const kit::Value screen(kit::driver::dumpScreen());
    const kit::Dict* view = findView(screen["views"], wanted);
    return view ? (*view)["handle"].stringValue() : std::string();
}

auto ofClass(const std::string& name) {
    return [name](const kit::Dict& view) { return view["class"].stringValue() == name; };
}

std::string frontController() { return kit::Value(kit::driver::dumpScreen())["controller"]["class"].stringValue(); }

TEST_F(DeviceLaunchTest, HandlesReachTheBannersOffScreenAndTheSearchField) {
    auto launched = launch();
    ASSERT_TRUE(launched);
    const auto run = [](const std::string& line) {
        Outcome outcome = runCommand(line);
        if (outcome.result) outcome.result = kit::driver::runUntilIdle();
        return outcome.result;
    };

    // The banner strip moves sideways, by handle and by class, and shows the banners beyond the edge.
    const auto lastBanner = [](const kit::Dict& view) {
        return view["class"].stringValue() == "BannerButton" && view["tag"].intValue() == 5;
    };
    const std::string strip = handleOf(ofClass("ScrollView"));
    ASSERT_FALSE(strip.empty());
    EXPECT_TRUE(handleOf(lastBanner).empty());
    ASSERT_TRUE(run("scroll " + strip + " 200 0")) << strip;
    ASSERT_TRUE(run("scroll ScrollView 300 0"));
    const std::string banner = handleOf(lastBanner);
    ASSERT_FALSE(banner.empty()) << kit::driver::dumpText();
    EXPECT_EQ(handleOf(ofClass("ScrollView")), strip);  // the same view keeps its handle

    // A field with no text, placeholder or tag takes text by handle.
    ASSERT_TRUE(run("scroll TableView 2000"));
    const std::string field = handleOf(ofClass("TextField"));
    ASSERT_FALSE(field.empty()) << kit::driver::dumpText();
    ASSERT_TRUE(run("type " + field + " cats"));
    ASSERT_TRUE(run("return"));
    EXPECT_EQ(frontController(), "IconListViewController");
    EXPECT_EQ(run("tap " + banner).error, "no view with handle " + banner + " on screen");  // a new screen
}

TEST_F(DeviceLaunchTest, ASlowPictureHostHoldsUpNoScreenAndASlowRequestIsReported) {
    support::TestServer server;
    const std::string picture = server.baseURL() + "/img/slow.png";
    const auto png = kit::Image::filled(114, 114, 0x336699ff)->pngData();
    server.on("GET", "/img/slow.png", [body = std::string(png.begin(), png.end())](const support::RecordedRequest&) {
        support::Reply reply{200, body, "image/png"};
        reply.delaySeconds = 1.5;
        return reply;
    });
    kit::Array items;
    for (int id = 1; id <= 3; ++id)
        items.push_back(kit::Dict{{"id", id}, {"name", "Icon " + std::to_string(id)}, {"image", picture}});
    const kit::Dict top{{"status", 1},
                        {"message", kit::Array{}},
                        {"token_status", 0},
                        {"result", kit::Dict{{"new", items}, {"ranking", kit::Array{}}}}};
    server.on("POST", "/top/contents", [body = kit::json::write(top)](const support::RecordedRequest&) {
        support::Reply reply{200, body};
        reply.delaySeconds = 1.2;
        return reply;
    });
    server.on("POST", "/device/apns", [](const support::RecordedRequest&) {
        return support::Reply{200, R"({"status":1,"message":[],"result":{}})"};
    });
    std::vector<std::string> reported;
    kit::driver::setWaitingReport([&reported](const std::string& pending) { reported.push_back(pending); });

    const double start = kit::Clock::realSeconds();
    auto launched = launch(server.baseURL());
    ASSERT_TRUE(launched);
    EXPECT_LT(kit::Clock::realSeconds() - start, 1.2 + 1.5) << "the launch waited for the pictures";
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "POST " + server.baseURL() + "/top/contents (1 s)");
    EXPECT_NE(kit::driver::dumpText().find("Label @"), std::string::npos);
    EXPECT_EQ(kit::driver::dumpText().find("background=\"114x114\""), std::string::npos);

    // The download goes on and a later dump shows the picture.
    EXPECT_TRUE(kit::RunLoop::main().runUntil(
        [] { return kit::driver::dumpText().find("background=\"114x114\"") != std::string::npos; }, 5));
}

}  // namespace
}  // namespace device
