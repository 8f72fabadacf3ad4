// Scrolling a table one row at a time: the cost of a step at 10,000 rows against one at 100 rows,
// interleaved in one run. Goal: step_10000_over_step_100 within 1.5.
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
