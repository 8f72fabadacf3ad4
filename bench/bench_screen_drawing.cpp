// Drawing the home screen, the Top tab populated from the reply cache, as a picture at the
// screen's scale (640 x 1136 pixels). Goal: under 30 ms of CPU time.
#include <benchmark/benchmark.h>

#include "AppSandbox.h"
#include "SampleTopPage.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyCache.h"
#include "driver/Reset.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "home/FirstViewController.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/ScreenDrawing.h"

namespace {

void BM_DrawHomeScreen(benchmark::State& state) {
    static AppSandbox environment;
    kit::driver::resetPlatform();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    ReplyCache::store(FirstViewController::getCacheFileName(AppSettings::shared().apiURL("/top/contents")),
                      sampleIconsPage());
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    kit::RunLoop::main().runUntilIdle();
    for (auto _ : state) {
        const auto picture = kit::drawScreen();
        if (picture->width() != 640) state.SkipWithError("not at the default scale");
        benchmark::DoNotOptimize(picture);
    }
    kit::Application::shared().reset();
}
BENCHMARK(BM_DrawHomeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
