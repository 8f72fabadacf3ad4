// Launch to a populated Top tab with the icons page answered from the reply cache: the
// application delegate, its five tabs and the home screen with its visible rows filled. Goal:
// under 50 ms of CPU time.
#include <benchmark/benchmark.h>

#include "AppSandbox.h"
#include "SampleTopPage.h"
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

void BM_LaunchToCachedTopTab(benchmark::State& state) {
    static AppSandbox environment;
    const kit::Dict reply = sampleIconsPage();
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
