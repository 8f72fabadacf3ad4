// The installed-app search as it runs on the main thread after the list's download: 5,000 apps of
// three URL schemes each read from the reply, each scheme asked of the platform against 200
// installed schemes until one opens, and the found apps' cache archived and dated.
// Goal: under 50 ms of CPU.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AppSandbox.h"
#include "foundation/Value.h"
#include "shortcut/FoundAppsCache.h"
#include "shortcut/InstalledAppScan.h"
#include "ui/Application.h"

namespace {

constexpr int kApps = 5000;
constexpr int kSchemesPerApp = 3;
constexpr int kInstalled = 200;

// App i opens "app<i>-<k>"; every 25th app has its last scheme installed.
kit::Value listReply() {
    kit::Array lists;
    for (int i = 0; i < kApps; ++i) {
        kit::Array schemes;
        for (int k = 0; k < kSchemesPerApp; ++k)
            schemes.emplace_back(kit::Dict{{"sheme", "app" + std::to_string(i) + "-" + std::to_string(k)}});
        lists.push_back(kit::Dict{{"store_id", std::to_string(300000000 + i)},
                                  {"name", "App " + std::to_string(i)},
                                  {"image", "http://127.0.0.1:1/app/" + std::to_string(i) + ".png"},
                                  {"schemes", std::move(schemes)}});
    }
    return lists;
}

void BM_InstalledAppScan(benchmark::State& state) {
    static AppSandbox sandbox;
    std::vector<std::string> installed;
    for (int n = 0; n < kInstalled; ++n) installed.push_back("app" + std::to_string(n * (kApps / kInstalled)) + "-2");
    kit::Application::shared().setInstalledSchemes(installed);
    const kit::Value lists = listReply();
    for (auto _ : state) {
        const auto apps = scanAppsFromLists(lists);
        const auto found = InstalledAppScan{}.run(apps);
        if (!found || found->size() != kInstalled) state.SkipWithError("wrong apps found");
        FoundAppsCache::store(foundAppsDictionary(*found));
    }
}
BENCHMARK(BM_InstalledAppScan)->Unit(benchmark::kMillisecond);

}  // namespace
