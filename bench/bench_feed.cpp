// A new page of the Feed tab: a 20-entry feed reply (icons, wallpapers and stamps) received from a
// loopback host, turned into records, and the rows on screen built, with every picture already in
// the screen's image store. Goal: under 5 ms per page, so that a new page never stalls scrolling
// ("page_cpu_ms" is this thread's CPU time, "page_ms" the wall clock including the loopback exchange).
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "TestServer.h"
#include "community/FeedMainPageViewController.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

constexpr int kEntries = 20;
const char* const kModes[] = {"icon", "wp", "st"};

std::string picture(const std::string& name) { return "http://127.0.0.1:1/img/" + name + ".png"; }

std::string feedReply() {
    kit::Array lists;
    for (int i = 0; i < kEntries; ++i) {
        const std::string mode = kModes[i % 3];
        kit::Dict entry{{"mode", mode},
                        {"id", 100 + i},
                        {"name", mode + " item " + std::to_string(i)},
                        {"image", picture(mode + std::to_string(i))},
                        {"is_good", i % 2},
                        {"downloads", 300 - i},
                        {"goods", i},
                        {"user_id", 2 + i % 4},
                        {"user_image", picture("user" + std::to_string(i % 4))},
                        {"user_name", "user " + std::to_string(i % 4)},
                        {"approved", "2013-07-01 10:00:00"},
                        {"comments", i * 3}};
        if (mode == "icon") entry.set("is_gross", i % 5 == 0 ? 1 : 0);
        if (mode == "wp") {
            entry.set("is_match", 1);
            entry.set("img_height", 1136);
        }
        lists.emplace_back(std::move(entry));
    }
    return kit::json::write(kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", lists}, {"count", 200}}}});
}

// Every picture of the reply, as the screen's store holds them after the first page.
void warm(ImageStore& store) {
    const auto image = kit::Image::filled(114, 114, 0x336699ff);
    for (int i = 0; i < kEntries; ++i) store.setImage(image, picture(kModes[i % 3] + std::to_string(i)));
    for (int u = 0; u < 4; ++u) store.setImage(image, picture("user" + std::to_string(u)));
}

void BM_FeedPageShown(benchmark::State& state) {
    static AppSandbox environment;
    kit::driver::resetPlatform();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    kit::UserDefaults::standard().setBool(true, "Login_Status");
    loopback::TestServer service;
    const std::string reply = feedReply();
    service.on("POST", "/feed/lists", [&reply](const loopback::RecordedRequest&) { return loopback::Reply{200, reply}; });
    AppSettings::shared().set("api_base_url", service.baseURL());
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    kit::driver::runUntilIdle();
    app->tabBarController()->setSelectedIndex(1);
    kit::driver::runUntilIdle();
    auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[1]);
    auto feed = std::dynamic_pointer_cast<FeedMainPageViewController>(tab->viewControllers().front());
    if (!feed || feed->listofFeedData().size() != kEntries) state.SkipWithError("the feed did not load");
    warm(*feed->imageStore());

    Stopwatch page;
    for (auto _ : state) {
        page.time([&] {
            feed->reloadTableViewDataSource();
            kit::driver::runUntilIdle();
        });
        if (feed->listofFeedData().size() != kEntries || feed->feed_table()->visibleCells().empty())
            state.SkipWithError("the page was not shown");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["page_ms"] = page.wall() * 1e3 / iterations;
    state.counters["page_cpu_ms"] = page.cpu() * 1e3 / iterations;
    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    feed.reset();
    tab.reset();
    app.reset();
    kit::driver::resetPlatform();
}

BENCHMARK(BM_FeedPageShown)->Unit(benchmark::kMillisecond);

}  // namespace
