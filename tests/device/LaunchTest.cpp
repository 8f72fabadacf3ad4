// The shell's launch in this process, against hosts the test controls.
#include "Launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Commands.h"
#include "LaunchedShellTest.h"
#include "TestServer.h"
#include "driver/ScreenDump.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "ui/Image.h"

namespace device {
namespace {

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

// Holds the replies of a handler until opened; open() may come from any thread, more than once.
class Gate {
public:
    void open() { std::call_once(opened_, [this] { promise_.set_value(); }); }
    void pass() const { future_.wait(); }

private:
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
    std::once_flag opened_;
};

// Opens a gate when it goes, before the server it holds up stops.
struct OpenedAtEnd {
    std::shared_ptr<Gate> gate;
    ~OpenedAtEnd() { gate->open(); }
};

// The pictures come only once the launch is over, and the Top page only once its wait has been
// reported: neither depends on how fast the machine is.
// The service's address is a web address in any case, as the connections that use it read it.
TEST_F(DeviceLaunchTest, TakesAServiceAddressWhoseSchemeIsInCapitals) {
    loopback::TestServer server;
    const std::string base = server.baseURL();
    ASSERT_TRUE(launch("HTTP" + base.substr(base.find(':'))));
    const auto requests = server.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const loopback::RecordedRequest& r) { return r.path == "/top/contents"; }));
}

TEST_F(DeviceLaunchTest, ASlowPictureHostHoldsUpNoScreenAndASlowRequestIsReported) {
    loopback::TestServer server;
    const auto pictures = std::make_shared<Gate>();
    const auto topPage = std::make_shared<Gate>();
    const OpenedAtEnd openPictures{pictures}, openTopPage{topPage};
    const std::string picture = server.baseURL() + "/img/slow.png";
    const auto png = kit::Image::filled(114, 114, 0x336699ff)->pngData();
    server.on("GET", "/img/slow.png",
              [body = std::string(png.begin(), png.end()), pictures](const loopback::RecordedRequest&) {
                  pictures->pass();
                  return loopback::Reply{200, body, "image/png"};
              });
    kit::Array items;
    for (int id = 1; id <= 3; ++id)
        items.push_back(kit::Dict{{"id", id}, {"name", "Icon " + std::to_string(id)}, {"image", picture}});
    const kit::Dict top{{"status", 1},
                        {"message", kit::Array{}},
                        {"token_status", 0},
                        {"result", kit::Dict{{"new", items}, {"ranking", kit::Array{}}}}};
    server.on("POST", "/top/contents", [body = kit::json::write(top), topPage](const loopback::RecordedRequest&) {
        topPage->pass();
        return loopback::Reply{200, body};
    });
    server.on("POST", "/device/apns", [](const loopback::RecordedRequest&) {
        return loopback::Reply{200, R"({"status":1,"message":[],"result":{}})"};
    });
    std::vector<std::string> reported;
    kit::driver::setWaitingReport([&reported, topPage](const std::string& pending) {
        reported.push_back(pending);
        topPage->open();
    });

    auto launched = launch(server.baseURL());
    ASSERT_TRUE(launched);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(reported.front().starts_with("POST " + server.baseURL() + "/top/contents (")) << reported.front();
    EXPECT_NE(kit::driver::dumpText().find("Label @"), std::string::npos);
    // The picture shows decoded to cover its button of 52 x 52 points.
    const std::string shown = "background=\"104x104\"";
    EXPECT_EQ(kit::driver::dumpText().find(shown), std::string::npos);

    // The download goes on and a later dump shows the picture.
    pictures->open();
    EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return kit::driver::dumpText().find(shown) != std::string::npos; }));
}

}  // namespace
}  // namespace device
