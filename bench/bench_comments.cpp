// The comment list holding 500 comments, scrolled from top to bottom: every row shown is a new
// row with its own picture store, and the reload measures every row's height. Goal: under 0.2 ms
// of CPU time per row shown ("per_row").
#include <benchmark/benchmark.h>

#include <string>

#include "AppSandbox.h"
#include "core/AppDelegate.h"
#include "core/ui/UVNavigationController.h"
#include "detail/IconCommentListViewController.h"
#include "driver/Reset.h"
#include "driver/Waiting.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "support/TestServer.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

constexpr int kComments = 500;

std::string listReply() {
    kit::Array lists;
    for (int i = 0; i < kComments; ++i) {
        kit::Dict entry{{"id", i + 1},
                        {"num", kComments - i},
                        {"user_id", 2 + i % 5},
                        {"user_name", "user " + std::to_string(i % 5)},
                        {"description", std::string(20 + (i * 37) % 160, 'x')},
                        {"user_image", "http://127.0.0.1:1/img/user_" + std::to_string(i % 5) + ".png"},
                        {"date", "2013-07-01 10:00:00"}};
        if (i % 4 == 3) entry.set("reply", kit::Dict{{"user_id", 1}, {"user_name", "Demo"}});
        lists.push_back(std::move(entry));
    }
    return kit::json::write(
        kit::Dict{{"status", 1}, {"result", kit::Dict{{"lists", lists}, {"count", kComments}, {"page", 0}}}});
}

void BM_ScrollCommentList(benchmark::State& state) {
    static AppSandbox environment;
    kit::driver::resetPlatform();
    kit::UserDefaults::standard().setBool(true, "FirstNavigationRead");
    support::TestServer service;
    const std::string reply = listReply();
    service.on("POST", "/comment/lists", [&reply](const support::RecordedRequest&) { return support::Reply{200, reply}; });
    AppSettings::shared().set("api_base_url", service.baseURL());
    auto app = AppDelegate::create();
    kit::Application::shared().launch(app);
    auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBarController()->viewControllers()[0]);
    auto list = IconCommentListViewController::create();
    list->setIconID(1);
    tab->pushViewController(list, false);
    kit::driver::runUntilIdle();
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
    AppSettings::shared().set("api_base_url", "http://127.0.0.1:1");
    list.reset();
    app.reset();
    kit::driver::resetPlatform();
}

BENCHMARK(BM_ScrollCommentList)->Unit(benchmark::kMillisecond);

}  // namespace
