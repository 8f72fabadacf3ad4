/*
 * Carries out the paged app list: laying out its rows, deciding when the next page is asked, and
 * tracking the request on its way. rowWillShow sets moreLoad_, and readCounters, failed and drop
 * clear it. LatestListRequest decides which answer counts and whether one is resent on return.
 * PagingEnd decides when paging stops.
 */
#include "shortcut/AppPageList.h"

#include "core/CounterStep.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "lists/ListScreen.h"
#include "shortcut/LinkIconAdPageCell.h"
#include "ui/TableView.h"

namespace {

// A queued cell of another type is not reused; a new one is made under the same identifier.
template <class Cell>
std::shared_ptr<Cell> reusedCell(kit::TableView& tableView, const char* identifier) {
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    return cell ? cell : Cell::create(identifier);
}

}  // namespace

// With no entries there is always exactly one row, the empty row. For example, 20 apps held with
// more to come give 21 rows, the last one the load-more row.
int AppPageList::rowCount(std::int64_t total) const {
    const int held = static_cast<int>(entries.size());
    return held == 0 ? 1 : held + (hasMore(total) ? 1 : 0);
}

// steppedCount(page, 1) having a value means a next page number exists. A page already on its way
// counts as more even without one.
bool AppPageList::hasMore(std::int64_t total) const {
    return static_cast<std::int64_t>(entries.size()) < total && !end_.ended() &&
           (moreLoad_ || steppedCount(page, 1).has_value());
}

// With no next page number, the last page read is asked again.
std::int64_t AppPageList::pageToAsk(bool step) const { return step ? steppedCount(page, 1).value_or(page) : page; }

// Null for any row past the entries; cellForRow then shows the load-more row.
std::shared_ptr<UVAppli> AppPageList::entryAt(int row) const {
    if (row < 0 || row >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<std::size_t>(row)];
}

std::shared_ptr<kit::TableViewCell> AppPageList::cellForRow(kit::TableView& tableView, int row,
                                                            const std::string& emptyText,
                                                            const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                                            const std::shared_ptr<ImageStore>& imageStore,
                                                            const std::shared_ptr<kit::Object>& mainView) const {
    // While empty, every row is the empty row; dataArrived lets the cell tell "not read yet" from
    // "read, nothing there".
    if (entries.empty()) {
        auto cell = reusedCell<NoDataCell>(tableView, "NO_DATA_CELL");
        cell->setTextToLabel(emptyText, dataArrived, indicator);
        return cell;
    }
    if (auto app = entryAt(row)) {
        // App cells are made new for each row rather than dequeued.
        auto cell = LinkIconAdPageCell::create("Cell");
        cell->setAddApp(app, imageStore, mainView);
        return cell;
    }
    auto cell = reusedCell<LoadMoreCell>(tableView, "NextCell");
    cell->startIndicator();
    return cell;
}

bool AppPageList::rowWillShow(kit::TableViewCell& cell, int row, std::int64_t total) {
    const int held = static_cast<int>(entries.size());
    if (row < held) ListScreen::setRowBackground(cell, row);
    // Only the last row asks, and never row 1. With 1 app and more to come, rowCount is 2 and row
    // 1 is the load-more row, so it does not ask. moreLoad_ blocks a second request while one is
    // on its way.
    if (row != rowCount(total) - 1 || row == 1 || !hasMore(total) || moreLoad_) return false;
    moreLoad_ = true;
    return true;
}

void AppPageList::sent(const std::shared_ptr<UVConnectionNotification>& request, bool step) {
    request_.sent(request);
    // Kept so that resendOnReturn can tell whether the forgotten request was a step.
    step_ = step;
}

bool AppPageList::take(const kit::Notification& n) { return request_.take(n); }

void AppPageList::readCounters(std::int64_t readPage, std::int64_t total) {
    page = readPage;
    count = total;
    dataArrived = true;
    // Clearing moreLoad_ lets the next scroll to the end ask again.
    moreLoad_ = false;
}

void AppPageList::restart() {
    entries.clear();
    page = 0;
    end_.restart();
    drop();
}

// Forgotten as on leaving, and not to be sent again.
void AppPageList::drop() {
    request_.screenLeft();
    // The flag is read and thrown away here, so the dropped request is not resent when the screen
    // returns.
    request_.resendOnReturn();
    moreLoad_ = false;
}

std::optional<bool> AppPageList::resendOnReturn() {
    // The step flag is the one recorded by the latest sent().
    if (!request_.resendOnReturn()) return std::nullopt;
    return step_;
}
