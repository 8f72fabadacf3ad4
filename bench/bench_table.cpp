// (1) Scrolling a table one row at a time: the cost of a step at 10,000 rows against one at 100
// rows, interleaved in one run. Goal: step_10000_over_step_100 within 1.5.
// (2) A page of 20 rows appended to a list whose rows' heights are held (as every paged list's are:
// constant by kind, or worked out when the page came), reloaded and its end shown, at the end of
// 1,000 and of 10,000 rows. A reload still asks every row's height, so the table's own part grows
// with the rows; goal: page_10000_us under 0.1 ms, a few percent of a screen's page (bench_comments).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Stopwatch.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

namespace {

constexpr double kRowHeight = 44;

struct Rows final : kit::TableViewDataSource, kit::TableViewDelegate {
    explicit Rows(int count) : count(count) {}
    int tableViewNumberOfRowsInSection(kit::TableView&, int) override { return count; }
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& table,
                                                                       kit::IndexPath ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText(std::to_string(ip.row));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, kit::IndexPath) override { return kRowHeight; }
    int count;
};

// A screen-sized table of `count` rows that scrolls down one row per step, back to the top at the end.
class ScrollingTable {
public:
    explicit ScrollingTable(int count)
        : rows_(std::make_shared<Rows>(count)), table_(kit::TableView::create({0, 20, 320, 548})) {
        table_->setDataSource(rows_);
        table_->setDelegate(rows_);
        table_->reloadData();
        bottom_ = table_->contentSize().height - table_->bounds().height();
    }
    void step() {
        double y = table_->contentOffset().y + kRowHeight;
        if (y > bottom_) y = 0;
        table_->setContentOffset({0, y});
        benchmark::DoNotOptimize(table_->visibleCells().size());
    }

private:
    std::shared_ptr<Rows> rows_;
    std::shared_ptr<kit::TableView> table_;
    double bottom_ = 0;
};

// A screen-sized list of `count` rows that takes 20 more rows and shows its end, then drops them again.
class PagedTable {
public:
    explicit PagedTable(int count)
        : rows_(std::make_shared<Rows>(count)), table_(kit::TableView::create({0, 20, 320, 548})), count_(count) {
        table_->setDataSource(rows_);
        table_->setDelegate(rows_);
        table_->reloadData();
    }
    void page() {
        rows_->count = count_ + kPage;
        table_->reloadData();
        table_->setContentOffset({0, table_->contentSize().height - table_->bounds().height()});
        benchmark::DoNotOptimize(table_->visibleCells().size());
    }
    void back() { rows_->count = count_; }

private:
    static constexpr int kPage = 20;
    std::shared_ptr<Rows> rows_;
    std::shared_ptr<kit::TableView> table_;
    int count_;
};

void BM_TablePageAppended(benchmark::State& state) {
    PagedTable shortList(1'000);
    PagedTable longList(10'000);
    Stopwatch shortPages;
    Stopwatch longPages;
    for (auto _ : state) {
        shortPages.time([&] { shortList.page(); });
        longPages.time([&] { longList.page(); });
        shortList.back();
        longList.back();
    }
    reportAgainst(state, "page_10000", longPages, "page_1000", shortPages);
}
BENCHMARK(BM_TablePageAppended)->Iterations(2'000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TableScrollStep(benchmark::State& state) {
    ScrollingTable shortTable(100);
    ScrollingTable longTable(10'000);
    Stopwatch shortSteps;
    Stopwatch longSteps;
    for (auto _ : state) {
        shortSteps.time([&] { shortTable.step(); });
        longSteps.time([&] { longTable.step(); });
    }
    reportAgainst(state, "step_10000", longSteps, "step_100", shortSteps);
}
// 20,000 steps: the long table is scrolled through twice.
BENCHMARK(BM_TableScrollStep)->Iterations(20'000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
