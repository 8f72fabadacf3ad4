// The list screens from their stored replies, and paging a long search against the local service.
// (1) a grid's stored request page of 60 items shown: cache file read, unarchive, 60 records, first
// table fill; (2) a ranking tab of 50 from its stored reply; (3) ">>" through the request pages of
// a 10,000-item search, with the items the grid holds and the process's resident memory after
// each page, and this thread's CPU time of a page at the end of 1,000 items and at the end of 10,000
// (the median of the pages in the 300 items before each). Goals: (1) and (2) well under 2 ms of
// CPU; (3) the grid holds one page only, page_at_10000_over_page_at_1000 within 1.5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "AppSandbox.h"
#include "SampleData.h"
#include "Stopwatch.h"
#include "Server.h"
#include "Store.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ReplyCache.h"
#include "driver/Reset.h"
#include "foundation/RunLoop.h"
#include "lists/DLRankingViewController.h"
#include "lists/IconListViewController.h"
#include "ui/Button.h"

namespace {

constexpr int kSearchItems = 10000;

kit::Array items(int count) {
    kit::Array list;
    for (int i = 0; i < count; ++i)
        list.push_back(kit::Dict{{"id", 1000 + i},
                                 {"name", "item " + std::to_string(i)},
                                 {"image", "http://127.0.0.1:1/pic/" + std::to_string(i) + ".png"},
                                 {"is_gross", i % 2},
                                 {"user_name", "user"},
                                 {"downloads", 500 - i}});
    return list;
}

AppSandbox& environment() {
    static AppSandbox shared;
    return shared;
}

void BM_StoredGridPageShown(benchmark::State& state) {
    environment();
    kit::driver::resetPlatform();
    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    const std::string cacheName = AppSettings::shared().apiURL("/icon/search") + "/new?locale_id=" +
                                  std::to_string(getLocaleRegion()) + "?page=1";
    ReplyCache::store(cacheName, kit::Dict{{"title", "New"}, {"lists", items(60)}, {"page", 1}, {"count", 600}});
    for (auto _ : state) {
        auto list = IconListViewController::create();
        list->setMode("new");
        list->view();
        const auto rows = list->table()->visibleCells();
        if (list->pager().all()->size() != 60 || rows.empty()) state.SkipWithError("not shown");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_StoredGridPageShown)->Unit(benchmark::kMicrosecond);

void BM_StoredRankingTabShown(benchmark::State& state) {
    environment();
    kit::driver::resetPlatform();
    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    const std::string cacheName =
        AppSettings::shared().apiURL("/ranking/search") + "/icon/daily?locale_id=" + std::to_string(getLocaleRegion());
    ReplyCache::store(cacheName, kit::Dict{{"lists", items(50)}});
    for (auto _ : state) {
        auto ranking = DLRankingViewController::create();
        ranking->view();
        const auto rows = ranking->Ranking_Table_View()->visibleCells();
        if (ranking->tab(0).all()->size() != 50 || rows.empty()) state.SkipWithError("not shown");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_StoredRankingTabShown)->Unit(benchmark::kMicrosecond);

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A local service whose data holds the sample data and 10,000 icons named "Bench ...".
struct LongSearch {
    LongSearch() {
        folder = environment().home / "bench-service";
        std::filesystem::create_directories(folder);
        auto store = service::Store::open(folder / "service.sqlite");
        service::seedSampleData(*store);
        store->transaction([&] {
            for (int i = 0; i < kSearchItems; ++i)
                store->execute("INSERT INTO items (kind, user_id, name, image, created) VALUES ('icon', 1, ?, ?, ?)",
                               {"Bench " + std::to_string(i), "icon_1.png", "2013-01-01 00:00:00"});
        });
        store.reset();
        service::Options options;
        options.dataFolder = folder;
        server = service::Server::start(options);
    }
    std::filesystem::path folder;
    std::unique_ptr<service::Server> server;
};

void BM_NextPageThroughALongSearch(benchmark::State& state) {
    environment();
    static LongSearch search;
    for (auto _ : state) {
        state.PauseTiming();
        kit::driver::resetPlatform();
        AppSettings::shared().set("api_base_url", search.server->baseURL());
        auto list = IconListViewController::create();
        list->setMode("search");
        list->setKeyword("Bench");
        list->setKeyword_type("keyword");
        state.ResumeTiming();

        list->view();
        auto loaded = [&] { return list->pager().isLoad(); };
        kit::RunLoop::main().runUntil(loaded, 10);
        const long rssAtStart = residentKilobytes();
        std::size_t mostHeld = 0;
        int pages = 1;
        auto more = kit::Button::create();
        Stopwatch atThousand;
        Stopwatch atTenThousand;
        while (list->pager().nextPageEnabled()) {
            using Pager = std::decay_t<decltype(list->pager())>;
            const int end = (pages + 1) * Pager::kPageLimit;  // the items paged through with this page
            Stopwatch scratch;
            Stopwatch& watch = end > 1000 - 300 && end <= 1000           ? atThousand
                               : end > kSearchItems - 300 && end <= kSearchItems ? atTenThousand
                                                                               : scratch;
            bool arrived = false;
            watch.time([&] {
                list->ClickCellButton_More(*more);
                arrived = kit::RunLoop::main().runUntil(loaded, 10);
            });
            if (!arrived) {
                state.SkipWithError("a page did not arrive");
                break;
            }
            ++pages;
            mostHeld = std::max(mostHeld, list->pager().all()->size() + list->pager().shown()->size() +
                                              list->pager().ids()->size());
        }
        state.counters["pages"] = pages;
        state.counters["most_items_held"] = static_cast<double>(mostHeld);
        state.counters["rss_growth_kb"] = static_cast<double>(residentKilobytes() - rssAtStart);
        state.counters["page_at_1000_cpu_ms"] = atThousand.medianCPU() * 1e3;
        state.counters["page_at_10000_cpu_ms"] = atTenThousand.medianCPU() * 1e3;
        state.counters["page_at_10000_over_page_at_1000"] = atTenThousand.medianCPU() / atThousand.medianCPU();
    }
}
BENCHMARK(BM_NextPageThroughALongSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
