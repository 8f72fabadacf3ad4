// Applying one "/icon/detail" reply (5 comments, 6 related wallpapers, 3 tags) to a loaded icon
// detail screen, with the configuration of its visible rows: it runs at every appearance and
// every paging step. Goal: under 2 ms of CPU time.
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "core/AppDelegate.h"
#include "core/ui/UVNavigationController.h"
#include "detail/AboutIconVIewController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

// Prefix of each picture address in the reply: the user's head, the icon and every related
// wallpaper.
const char* const kPicture = "http://127.0.0.1:1/pic/";

// Builds the same reply on every call, so each timed iteration applies identical data.
kit::Dict detailReply() {
    kit::Array comments;
    // 40 + 30 * i gives comment texts of 40, 70, 100, 130 and 160 characters, so the five comment
    // rows carry texts of different lengths.
    for (int i = 0; i < 5; ++i)
        comments.push_back(kit::Dict{{"id", 100 + i},
                                     {"user_id", 2 + i},
                                     {"user_name", "user " + std::to_string(i)},
                                     {"description", std::string(40 + 30 * i, 'x')},
                                     {"date", "2013/07/01 10:0" + std::to_string(i)}});
    kit::Array wallpapers;
    // i % 2 alternates is_match between 0 and 1 over the six wallpapers, while every one declares
    // the same img_height of 960.
    for (int i = 0; i < 6; ++i)
        wallpapers.push_back(kit::Dict{{"id", 200 + i},
                                       {"name", "wallpaper " + std::to_string(i)},
                                       {"image", std::string(kPicture) + "wp" + std::to_string(i) + ".png"},
                                       {"is_match", i % 2},
                                       {"img_height", 960}});
    kit::Array tags;
    for (int i = 0; i < 3; ++i) tags.push_back(kit::Dict{{"id", i + 1}, {"name", "tag " + std::to_string(i)}});
    const kit::Dict result{{"id", 1},
                           {"name", "Sunny Phone"},
                           {"user_id", 2},
                           {"user_name", "Aki"},
                           {"user_image", std::string(kPicture) + "user.png"},
                           {"image", std::string(kPicture) + "icon.png"},
                           {"description", "A simple icon for your home screen."},
                           {"downloads", 120},
                           {"count", 340},
                           {"goods", 12},
                           {"category", "Phone"},
                           {"category_id", 1},
                           {"color", "Red"},
                           {"color_id", 1},
                           {"tags", tags},
                           {"is_gross", 0},
                           {"is_good", 0},
                           {"is_open", 1},
                           {"status", 0},
                           {"related_wps", kit::Dict{{"count", 6}, {"wps", wallpapers}}},
                           {"comments", kit::Dict{{"count", 8}, {"comments", comments}}}};
    return kit::Dict{{"status", 1}, {"token_status", 1}, {"close_mode", 0}, {"result", result}};
}

// Everything before the loop is setup: launch, push the screen, settle, apply the reply once and
// scroll. Only the loop body is measured.
void BM_ApplyIconDetailReply(benchmark::State& state) {
    // Static, so it is built once and kept through every call the library makes to this function.
    static AppSandbox environment;
    kit::driver::resetPlatform();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[0]);
    auto screen = AboutIconVIewController::create();
    screen->setIconID(1);
    tab->pushViewController(screen, false);
    // Lets the push and the screen's own first work finish before the reply is applied, so that
    // work stays out of the measurement.
    kit::driver::runUntilIdle();
    const kit::Dict reply = detailReply();
    // The first apply fills the table; the scroll below needs rows to exist before it can reach
    // index path {4, 0}.
    screen->applyDetail(reply);
    screen->detailTable()->scrollToRowAtIndexPath({4, 0}, kit::TableViewScrollPosition::Top, false);

    // Each iteration reapplies the reply at the scrolled position, so the rows configured are
    // those around {4, 0}, not the top of the table.
    for (auto _ : state) {
        screen->applyDetail(reply);
        const auto rows = screen->detailTable()->visibleCells();  // the reload's rows, configured
        if (rows.empty()) state.SkipWithError("no rows");
        benchmark::DoNotOptimize(rows);
    }
    // Releasing the app before the reset leaves the platform clear for the next benchmark.
    app.reset();
    kit::driver::resetPlatform();
}

// Reported in microseconds, since the 2 ms goal is far above one unit.
BENCHMARK(BM_ApplyIconDetailReply)->Unit(benchmark::kMicrosecond);

}  // namespace
