// (1) The comment list holding 500 comments, scrolled from top to bottom: every row shown is a
// new row with its own picture store. Goal: under 0.2 ms of CPU time per row shown ("per_row").
// (2) Paging a list of 10,000 comments 20 at a time, each page's rows shown at the end of the
// list: this thread's CPU time of a page at the end of 10,000 comments against one at the end of
// 1,000 (the median of the five pages before each). Goal: page_at_10000_over_page_at_1000 within 1.5.
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "Stopwatch.h"
#include "TestServer.h"
#include "core/AppDelegate.h"
#include "core/ui/UVNavigationController.h"
#include "detail/IconCommentListViewController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

constexpr int kComments = 500;

constexpr int kLongList = 10'000;
constexpr int kPage = 20;

// Comments `first` to `first + count - 1` of a list of `total`, as the service's page `page`.
std::string listReply(int first, int count, int total, int page) {
    kit::Array lists;
    for (int i = first; i < first + count; ++i) {
        kit::Dict entry{{"id", i + 1},
                        {"num", total - i},
                        {"user_id", 2 + i % 5},
                        {"user_name", "user " + std::to_string(i % 5)},
                        {"description", std::string(20 + (i * 37) % 160, 'x')},
                        {"user_image", "http://127.0.0.1:1/img/user_" + std::to_string(i % 5) + ".png"},
                        {"date", "2013-07-01 10:00:00"}};
        if (i % 4 == 3) entry.set("reply", kit::Dict{{"user_id", 1}, {"user_name", "Demo"}});
        lists.emplace_back(std::move(entry));
    }
    return kit::json::write(
        kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", lists}, {"count", total}, {"page", page}}}});
}

// The application launched against `service` with a comment list pushed on the Top tab.
struct CommentListOnScreen {
    explicit CommentListOnScreen(loopback::TestServer& service) {
        kit::driver::resetPlatform();
        kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
        AppSettings::shared().set("api_base_url", service.baseURL());
        app = AppDelegate::create();
        kit::Application::shared().launch(app);
        auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[0]);
        list = IconCommentListViewController::create();
        list->setIconID(1);
        tab->pushViewController(list, false);
        kit::driver::runUntilIdle();
    }
    ~CommentListOnScreen() {
        AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
        list.reset();
        app.reset();
        kit::driver::resetPlatform();
    }
    CommentListOnScreen(const CommentListOnScreen&) = delete;
    CommentListOnScreen& operator=(const CommentListOnScreen&) = delete;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<IconCommentListViewController> list;
};

void BM_ScrollCommentList(benchmark::State& state) {
    static AppSandbox environment;
    loopback::TestServer service;
    const std::string reply = listReply(0, kComments, kComments, 0);
    service.on("POST", "/comment/lists", [&reply](const loopback::RecordedRequest&) { return loopback::Reply{200, reply}; });
    CommentListOnScreen screen(service);
    const auto& list = screen.list;
    if (list->listofComments().size() != kComments) state.SkipWithError("the list did not load");
    auto table = list->CommentListTable();

    std::int64_t rows = 0;
    for (auto _ : state) {
        table->setContentOffset({0, 0}, false);
        table->reloadData();
        const double end = table->contentSize().height - table->bounds().height();
        for (double y = 0; y <= end; y += table->bounds().height()) {
            table->setContentOffset({0, y}, false);
            rows += static_cast<std::int64_t>(table->visibleCells().size());
        }
    }
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ScrollCommentList)->Unit(benchmark::kMillisecond);

void BM_PageCommentList(benchmark::State& state) {
    static AppSandbox environment;
    loopback::TestServer service;
    int served = 0;  // every request gets the next page
    service.on("POST", "/comment/lists", [&served](const loopback::RecordedRequest&) {
        const int page = served++;
        return loopback::Reply{200, listReply(page * kPage, kPage, kLongList, page)};
    });
    for (auto _ : state) {
        served = 0;
        CommentListOnScreen screen(service);
        const auto& list = screen.list;
        auto table = list->CommentListTable();
        Stopwatch atThousand;
        Stopwatch atTenThousand;
        for (std::size_t held = list->listofComments().size(); held < kLongList;) {
            Stopwatch scratch;
            Stopwatch& watch = held >= 900 && held < 1000   ? atThousand
                               : held >= kLongList - 100 ? atTenThousand
                                                         : scratch;
            watch.time([&] {
                list->loadmore();
                kit::RunLoop::main().runUntil([&] { return list->listofComments().size() > held; }, 10);
                // The newest rows in view, the load-more row just below them (so it asks for nothing).
                const double end = table->contentSize().height - table->bounds().height() - 61;
                table->setContentOffset({0, end}, false);
                benchmark::DoNotOptimize(table->visibleCells().size());
            });
            if (list->listofComments().size() != held + kPage) {
                state.SkipWithError("a page did not arrive");
                break;
            }
            held = list->listofComments().size();
        }
        state.counters["page_at_1000_cpu_ms"] = atThousand.medianCPU() * 1e3;
        state.counters["page_at_10000_cpu_ms"] = atTenThousand.medianCPU() * 1e3;
        state.counters["page_at_10000_over_page_at_1000"] = atTenThousand.medianCPU() / atThousand.medianCPU();
    }
}

BENCHMARK(BM_PageCommentList)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
