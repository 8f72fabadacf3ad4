// Launch to a populated Top tab with the icons page answered from the reply cache: the
// application delegate, its five tabs and the home screen with its visible rows filled. Goal:
// under 50 ms of CPU time.
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "home/FirstViewController.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace {

kit::Array items(int firstID, int count) {
    kit::Array list;
    for (int id = firstID; id < firstID + count; ++id)
        list.push_back(kit::Dict{{"id", id},
                                 {"name", "item " + std::to_string(id)},
                                 {"image", "http://127.0.0.1:1/pic/" + std::to_string(id) + ".png"},
                                 {"user_id", id}});
    return list;
}

// A full icons page: five banners, ten items in every row and five attention menus.
kit::Dict iconsPage() {
    kit::Array attention;
    for (int menu = 0; menu < 5; ++menu)
        attention.push_back(kit::Dict{{"attention", kit::Dict{{"title", "menu " + std::to_string(menu)}, {"id", menu}}},
                                      {"icons", items(1000 + 100 * menu, 10)}});
    kit::Array banners;
    for (int i = 0; i < 5; ++i)
        banners.push_back(kit::Dict{{"id", i}, {"image", "http://127.0.0.1:1/pic/b.png"}, {"url", "tavelin://x"}});
    kit::Array apps;
    for (int i = 0; i < 10; ++i)
        apps.push_back(kit::Dict{{"target_id", std::to_string(i)}, {"image", "http://127.0.0.1:1/pic/a.png"},
                                 {"target_name", "app"}, {"click_url", "https://apps.example/"}});
    const kit::Dict result{{"information", "Welcome"}, {"special", banners},  {"cpi", apps},
                           {"home_image", items(1, 10)}, {"new", items(101, 10)}, {"ranking", items(201, 10)},
                           {"user", items(301, 10)},     {"attention", attention}};
    return kit::Dict{{"status", 1}, {"token_status", 0}, {"result", result}};
}

void BM_LaunchToCachedTopTab(benchmark::State& state) {
    static AppSandbox environment;
    const kit::Dict reply = iconsPage();
    for (auto _ : state) {
        state.PauseTiming();
        kit::driver::resetPlatform();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
        ReplyCache::store(FirstViewController::getCacheFileName(AppSettings::shared().apiURL("/top/contents")), reply);
        auto app = AppDelegate::create();
        state.ResumeTiming();

        kit::Application::shared().launch(app);
        auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[0]);
        auto screen = std::dynamic_pointer_cast<FirstViewController>(tab->viewControllers().front());
        const auto rows = screen->topTableView()->visibleCells();
        if (!screen->isDataset(FirstViewController::kIconPage) || rows.empty()) state.SkipWithError("not populated");
        benchmark::DoNotOptimize(rows);

        state.PauseTiming();
        kit::RunLoop::main().runUntilIdle();
        kit::Application::shared().reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToCachedTopTab)->Unit(benchmark::kMillisecond);

}  // namespace
