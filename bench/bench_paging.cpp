// Every list that grows a page at a time, paged to 10,000 rows the way a reader does: the table is
// scrolled to its last row, the screen asks its next page (from a loopback host) when that row
// shows, and the new rows are scrolled into view. A pass's figures: this thread's CPU time of a
// page at the end of 1,000 rows and at the end of 10,000 (the median of the pages in the 300 rows
// before each) and their ratio. Every list makes kPasses passes, the lists taking turns (a burst
// of load on the machine falls on passes of different lists), and each figure is the median of
// its passes (beside it, the highest ratio of a single pass). Goal: page_at_10000_over_page_at_1000
// within 1.5 for every list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "TestServer.h"
#include "community/BlockUserListViewController.h"
#include "community/FeedMainPageViewController.h"
#include "community/IconLikeListViewController.h"
#include "community/NewsMainViewController.h"
#include "core/AppDelegate.h"
#include "core/ui/UVNavigationController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "home/TopAppListViewController.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"

namespace {

constexpr int kLongList = 10'000;
constexpr int kDefaultLimit = 20;
constexpr int kWindow = 300;  // the rows before 1,000 and before 10,000 whose pages are timed
constexpr int kPasses = 11;

std::string picture(int n) { return "http://127.0.0.1:1/img/" + std::to_string(n % 7) + ".png"; }

// One entry that every list reads what it needs from: a feed item, a news entry, a user, an app.
kit::Dict entry(int n) {
    const char* const modes[] = {"icon", "wp", "st"};
    const std::string date = "2013-07-01 10:00:00";
    kit::Dict person{{"id", 2 + n % 5}, {"name", "user " + std::to_string(n % 5)}, {"image", picture(n)}};
    return kit::Dict{{"id", n + 1},
                     {"mode", modes[n % 3]},
                     {"type", "icon_good_info"},
                     {"name", "item " + std::to_string(n)},
                     {"image", picture(n)},
                     {"user_id", 2 + n % 5},
                     {"user_name", "user " + std::to_string(n % 5)},
                     {"user_image", picture(n + 1)},
                     {"description", std::string(20 + (n * 37) % 120, 'x')},
                     {"date", date},
                     {"created", date},
                     {"approved", date},
                     {"downloads", 300 + n},
                     {"goods", n % 9},
                     {"comments", n % 11},
                     {"is_good", n % 2},
                     {"is_gross", 0},
                     {"img_height", 1136},
                     {"from", person},
                     {"icon", kit::Dict{{"id", n + 1}, {"name", "icon " + std::to_string(n)}, {"image", picture(n)}}},
                     {"target_id", std::to_string(500 + n)},
                     {"target_name", "App " + std::to_string(n)},
                     {"target_description", "About app " + std::to_string(n)},
                     {"target_price", "0"},
                     {"urlschemes", kit::Array{}}};
}

// Each request gets the next `limit` entries of a list of kLongList, as the page it asked for.
struct EndlessList {
    loopback::Reply answer(const loopback::RecordedRequest& request) {
        const std::string limitParam = request.param("limit");
        const int limit = limitParam.empty() ? kDefaultLimit : std::stoi(limitParam);
        const std::string page = request.param("page");
        kit::Array lists;
        for (int n = served; n < served + limit && n < kLongList; ++n) lists.push_back(entry(n));
        served += limit;
        const kit::Dict result{{"lists", lists}, {"count", kLongList}, {"page", page.empty() ? 0 : std::stoi(page)}};
        return {200, kit::json::write(kit::Dict{{"status", 1}, {"token_status", 1}, {"result", result}})};
    }
    int served = 0;
};

struct PagedScreen {
    std::shared_ptr<kit::ViewController> screen;
    std::function<std::shared_ptr<kit::TableView>()> table;
};

struct ListCase {
    const char* name;
    const char* path;
    std::function<PagedScreen()> make;
};

template <class Screen>
PagedScreen screenWithTable(std::shared_ptr<Screen> screen,
                            const std::shared_ptr<kit::TableView>& (Screen::*table)() const) {
    return {screen, [screen, table] { return ((*screen).*table)(); }};
}

const std::vector<ListCase>& lists() {
    static const std::vector<ListCase> all{
        {"Feed", "/feed/lists",
         [] { return screenWithTable(FeedMainPageViewController::create(), &FeedMainPageViewController::feed_table); }},
        {"News", "/news/lists",
         [] { return screenWithTable(NewsMainViewController::create(), &NewsMainViewController::News_Table); }},
        {"Followers", "/user/search",
         [] {
             auto screen = IconLikeListViewController::create();
             screen->setType("follower");
             screen->setID(2);
             return screenWithTable(screen, &IconLikeListViewController::LikeListTable);
         }},
        {"BlockedUsers", "/user/search",
         [] { return screenWithTable(BlockUserListViewController::create(), &BlockUserListViewController::tableView); }},
        {"TopApps", "/apply/cpi",
         [] { return screenWithTable(TopAppListViewController::create(), &TopAppListViewController::appListTable); }},
        {"RecommendedApps", "/ad/search",
         [] {
             return screenWithTable<RecommendedAppsViewController>(LinkIconADtop_NonJapanViewController::create(),
                                                                   &RecommendedAppsViewController::ad_appli_table_);
         }},
    };
    return all;
}

int rows(kit::TableView& table) {
    int count = 0;
    for (int s = 0; s < table.numberOfSections(); ++s) count += table.numberOfRowsInSection(s);
    return count;
}

void scrollToEnd(kit::TableView& table) {
    const double end = table.contentSize().height - table.bounds().height();
    table.setContentOffset({0, std::max(0.0, end)}, false);
}

// One pass's figures, in seconds; nothing when a page did not arrive.
struct PassFigures {
    double rows = 0;
    double atThousand = 0;
    double atTenThousand = 0;
    double ratio = 0;
    double wall = 0;
};

std::optional<PassFigures> pageToTenThousand(const ListCase& list) {
    static AppSandbox environment;
    const auto started = std::chrono::steady_clock::now();
    kit::driver::resetPlatform();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    kit::UserDefaults::standard().setBool(true, "Login_Status");
    loopback::TestServer service;
    EndlessList pages;
    service.on("POST", list.path, [&pages](const loopback::RecordedRequest& r) { return pages.answer(r); });
    AppSettings::shared().set("api_base_url", service.baseURL());
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    kit::driver::runUntilIdle();
    auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[0]);
    PagedScreen paged = list.make();
    tab->pushViewController(paged.screen, false);
    kit::driver::runUntilIdle();
    auto table = paged.table();

    Stopwatch atThousand;
    Stopwatch atTenThousand;
    bool arrived = true;
    for (int shown = rows(*table); pages.served < kLongList;) {
        Stopwatch scratch;
        Stopwatch& watch = shown >= 1000 - kWindow && shown < 1000             ? atThousand
                           : shown >= kLongList - kWindow && shown < kLongList ? atTenThousand
                                                                              : scratch;
        watch.time([&] {
            scrollToEnd(*table);
            arrived = kit::driver::waitUntil([&] { return rows(*table) > shown; }, 10).ok();
            scrollToEnd(*table);
            benchmark::DoNotOptimize(table->visibleCells().size());
        });
        if (!arrived) break;
        shown = rows(*table);
    }
    const PassFigures figures{static_cast<double>(rows(*table)), atThousand.medianCPU(), atTenThousand.medianCPU(),
                              atTenThousand.medianCPU() / atThousand.medianCPU(),
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};

    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    table.reset();
    paged = {};
    tab.reset();
    app.reset();
    kit::driver::resetPlatform();
    if (!arrived) return std::nullopt;
    return figures;
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Every list's passes, made in turns on the first call; nothing for a list whose page did not arrive.
const std::vector<std::optional<std::vector<PassFigures>>>& passes() {
    static const auto made = [] {
        std::vector<std::optional<std::vector<PassFigures>>> all(lists().size(), std::vector<PassFigures>{});
        for (int pass = 0; pass < kPasses; ++pass)
            for (std::size_t l = 0; l < lists().size(); ++l) {
                if (!all[l]) continue;
                if (auto figures = pageToTenThousand(lists()[l]))
                    all[l]->push_back(*figures);
                else
                    all[l].reset();
            }
        return all;
    }();
    return made;
}

void BM_PageToTenThousand(benchmark::State& state, std::size_t list) {
    const auto& made = passes()[list];
    for (auto _ : state) {
        if (!made) {
            state.SkipWithError("a page did not arrive");
            break;
        }
        const auto figure = [&](double PassFigures::*field) {
            std::vector<double> values;
            for (const PassFigures& pass : *made) values.push_back(pass.*field);
            return median(values);
        };
        state.SetIterationTime(figure(&PassFigures::wall));
        state.counters["passes"] = static_cast<double>(made->size());
        state.counters["rows"] = figure(&PassFigures::rows);
        state.counters["page_at_1000_cpu_ms"] = figure(&PassFigures::atThousand) * 1e3;
        state.counters["page_at_10000_cpu_ms"] = figure(&PassFigures::atTenThousand) * 1e3;
        state.counters["page_at_10000_over_page_at_1000"] = figure(&PassFigures::ratio);
        state.counters["highest_pass_over"] =
            std::max_element(made->begin(), made->end(), [](const auto& a, const auto& b) { return a.ratio < b.ratio; })
                ->ratio;
    }
}

const bool registered = [] {
    for (std::size_t l = 0; l < lists().size(); ++l)
        benchmark::RegisterBenchmark((std::string("BM_PageToTenThousand/") + lists()[l].name).c_str(),
                                     BM_PageToTenThousand, l)
            ->Unit(benchmark::kSecond)
            ->UseManualTime()
            ->Iterations(1);
    return true;
}();

}  // namespace
