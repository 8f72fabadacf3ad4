/*
 * Loads the rows from the data source into each section's tops and heights, then keeps cells only
 * for rows meeting the visible band. Every entry point funnels into layoutCells, which runs
 * measure() when a reload or remeasure is pending and then layoutPass(), repeating while a data
 * source or delegate calls back in meanwhile. Cells leaving the band go to a pool per reuse
 * identifier, from which dequeueReusableCellWithIdentifier serves the data source.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "ui/Label.h"

namespace kit {

namespace {

constexpr int kMaxLayoutRounds = 8;  // a data source that reloads from every call is served this often

// Non-finite, zero and negative heights become 0, which keeps row tops non-decreasing for the
// binary search in firstRowEndingBelow.
double positive(double height) { return std::isfinite(height) && height > 0 ? height : 0; }

double supplementHeight(double asked, double automatic) {
    return asked == kTableViewAutomaticDimension ? automatic : positive(asked);
}

}  // namespace

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath) {
    return tableView.rowHeight();
}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // A new data source or delegate marks the table unloaded, so the next layout call reloads from
    // it.
    loaded_ = false;
}

std::shared_ptr<TableViewDelegate> TableView::delegate() const {
    return std::dynamic_pointer_cast<TableViewDelegate>(ScrollView::delegate());
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    ScrollView::setDelegate(std::move(delegate));
    loaded_ = false;
}

void TableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    for (const auto& [indexPath, cell] : cells_) cell->setEditing(editing, animated);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) { replaceTableView(tableHeaderView_, std::move(view)); }

void TableView::setTableFooterView(std::shared_ptr<View> view) { replaceTableView(tableFooterView_, std::move(view)); }

void TableView::replaceTableView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    if (slot) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    // Before the first load there is nothing to move; afterwards the rows shift by the new view's
    // height, so a remeasure is needed.
    if (!loaded_) return;
    measurePending_ = true;
    layoutCells();
}

void TableView::reloadData() {
    // Loading is forced even without a data source, giving an empty table; the selection is
    // dropped by the reload.
    loaded_ = true;
    reloadPending_ = true;
    layoutCells();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths) {
    // Called from inside a pass, this reloads the whole table in the next round, selection
    // included, rather than the listed rows alone.
    if (inLayout_) {
        reloadPending_ = true;
        layoutPending_ = true;
        return;
    }
    if (loaded_) {
        // Cells of the listed rows are recycled, so the pass asks the data source for them afresh;
        // rows not shown are skipped.
        for (const IndexPath& indexPath : indexPaths) {
            auto it = cells_.find(indexPath);
            if (it == cells_.end()) continue;
            auto cell = it->second;
            cells_.erase(it);
            recycle(cell);
        }
        measurePending_ = true;
    }
    layoutCells();
}

void TableView::endUpdates() {
    if (loaded_) measurePending_ = true;
    settle();
}

// Hands out the most recently pooled cell for the identifier after prepareForReuse, or null when
// none is pooled.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

int TableView::numberOfSections() {
    settle();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    settle();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[section].rowTops.size());
}

Rect TableView::rectForRowAtIndexPath(IndexPath indexPath) {
    settle();
    return exists(indexPath) ? rowRect(indexPath) : Rect{};
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) {
    settle();
    auto it = cells_.find(indexPath);
    return it == cells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    settle();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const auto& [indexPath, cell] : cells_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    settle();
    std::vector<IndexPath> paths;
    for (const auto& [indexPath, cell] : cells_) paths.push_back(indexPath);
    return paths;
}

std::vector<std::string> TableView::sectionIndexTitles() {
    settle();
    return indexTitles_;
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated) {
    settle();
    if (!exists(indexPath)) return;
    const Rect row = rowRect(indexPath);
    const double height = bounds().height() - obscuredBottom();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top: y = row.minY(); break;
    case TableViewScrollPosition::Middle: y = row.midY() - height / 2; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - height; break;
    // None scrolls only as far as brings the row fully in view; example: visible height 400,
    // offset 0, a row from 450 to 494 gives y = 94.
    case TableViewScrollPosition::None:
        if (row.minY() < y)
            y = row.minY();
        else if (row.maxY() > y + height)
            y = row.maxY() - height;
        break;
    }
    // The offset is clamped to the scroll range, so rows near either end may not reach Top or
    // Bottom exactly.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position) {
    settle();
    if (!exists(indexPath)) return;
    if (selected_ && *selected_ != indexPath)
        if (auto previous = cellForRowAtIndexPath(*selected_)) previous->setSelected(false, animated);
    selected_ = indexPath;
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
    // A row that is not shown keeps its selection in selected_ and gets it when showCell makes its
    // cell.
    if (auto cell = cellForRowAtIndexPath(indexPath); cell && !cell->isSelected()) cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (selected_ == indexPath) selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath); cell && cell->isSelected()) cell->setSelected(false, animated);
}

bool TableView::tapRow(IndexPath indexPath) {
    settle();
    if (!exists(indexPath) || !allowsSelection_) return false;
    const auto keepAlive = weak_from_this().lock();  // the delegate may drop the table
    scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
    auto d = delegate();
    // The delegate may redirect the tap to another row or cancel it with none; the returned path
    // must exist in the table.
    const std::optional<IndexPath> target = d ? d->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target || !exists(*target)) return false;
    selectRowAtIndexPath(*target, false, TableViewScrollPosition::None);
    if (d) d->tableViewDidSelectRowAtIndexPath(*this, *target);
    return true;
}

void TableView::describe(Dict& out) const {
    ScrollView::describe(out);
    if (style_ == TableViewStyle::Grouped) out.set("style", "grouped");
    if (editing_) out.set("editing", true);
}

void TableView::layoutSubviews() {
    if (loaded_) setContentSize({bounds().width(), contentSize().height});
    layoutCells();
}

void TableView::contentOffsetDidChange() { layoutCells(); }

bool TableView::exists(IndexPath indexPath) const {
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(sections_.size()) && indexPath.row >= 0 &&
           indexPath.row < static_cast<int>(sections_[indexPath.section].rowTops.size());
}

Rect TableView::rowRect(IndexPath indexPath) const {
    const Section& section = sections_[indexPath.section];
    return Rect(0, section.rowTops[indexPath.row], bounds().width(), section.rowHeights[indexPath.row]);
}

// Queries bring state up to date through this, but never start a pass while one runs, so callbacks
// read what is already measured.
void TableView::settle() {
    if (!inLayout_) layoutCells();
}

// The one way in to loading and laying out. A call that arrives while a pass runs (from a data
// source or delegate) is noted and served by another round once the pass is over.
void TableView::layoutCells() {
    if (inLayout_) {
        layoutPending_ = true;
        return;
    }
    // An unloaded table loads itself on its first layout, but only once a data source is set.
    if (!loaded_) {
        if (dataSource_.expired()) return;
        loaded_ = true;
        reloadPending_ = true;
    }
    const auto keepAlive = weak_from_this().lock();
    inLayout_ = true;
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        // A reload drops every shown view and the selection before remeasuring.
        if (reloadPending_) {
            dropShownViews();
            selected_.reset();
        }
        if (reloadPending_ || measurePending_) {
            reloadPending_ = measurePending_ = false;
            measure();
        }
        // The flag is cleared before the pass, so only calls made during this pass ask for another
        // round.
        layoutPending_ = false;
        layoutPass();
        // After kMaxLayoutRounds the loop stops even with work pending; the flags stay set and the
        // next call serves them.
        if (!layoutPending_ && !reloadPending_ && !measurePending_) break;
    }
    inLayout_ = false;
}

void TableView::measure() {
    auto source = dataSource();
    auto d = delegate();
    indexTitles_.clear();
    double y = tableHeaderView_ ? positive(tableHeaderView_->frame().height()) : 0;
    const int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    if (source) indexTitles_ = source->sectionIndexTitlesForTableView(*this);
    sections_.resize(static_cast<std::size_t>(count));  // the rows' vectors keep their room
    for (int s = 0; s < count; ++s) {
        Section& section = sections_[static_cast<std::size_t>(s)];
        section.rowTops.clear();
        section.rowHeights.clear();
        section.title = source->tableViewTitleForHeaderInSection(*this, s);
        // A section's automatic header height is sectionHeaderHeight_ only when it has a title;
        // without a delegate the same is used.
        const double headerAutomatic = section.title.empty() ? 0 : sectionHeaderHeight_;
        section.headerHeight =
            d ? supplementHeight(d->tableViewHeightForHeaderInSection(*this, s), headerAutomatic) : headerAutomatic;
        section.headerTop = y;
        y += section.headerHeight;
        const int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            // Without a delegate every row takes rowHeight_; the default delegate method returns
            // rowHeight() too.
            const double height = positive(d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : rowHeight_);
            section.rowTops.push_back(y);
            section.rowHeights.push_back(height);
            y += height;
        }
        section.footerTop = y;
        section.footerHeight = d ? supplementHeight(d->tableViewHeightForFooterInSection(*this, s), 0) : 0;
        y += section.footerHeight;
    }
    footerViewTop_ = y;
    if (tableFooterView_) y += positive(tableFooterView_->frame().height());
    // Example: a 44-high header view, one titled section with header height 22, three rows of 44
    // and no footers: rows start at 66, 110, 154 and the content is 198 high.
    setContentSize({bounds().width(), y});
}

void TableView::dropShownViews() {
    // cells_ is emptied first, so recycle() finds no shown duplicate and pools every cell.
    auto cells = std::move(cells_);
    cells_.clear();
    // Last row first: the pool hands the first row its cell back first, so a reload that shows the
    // same rows gives each the cell it had.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) recycle(it->second);
    // Header and footer views are removed, not pooled; the next pass asks the delegate for them
    // again.
    for (auto* shown : {&headers_, &footers_}) {
        for (const auto& [section, view] : *shown)
            if (view) view->removeFromSuperview();
        shown->clear();
    }
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    for (const auto& [indexPath, shown] : cells_)
        if (shown == cell) return;  // the data source gave it for another row too
    cell->removeFromSuperview();
    if (cell->reuseIdentifier().empty()) return;
    // A shown cell is never pooled (showCell takes it out), so it is not in the pool yet. A full
    // pool lets its longest-kept cell go.
    auto& pool = pool_[cell->reuseIdentifier()];
    pool.push_back(cell);
    // The bound grows with mostShown_, the most cells shown at once, so a table that shows more
    // rows keeps more spares.
    if (pool.size() > mostShown_ + kSpareCells) pool.erase(pool.begin());
}

// Rows follow each other, so their bottoms never decrease: a binary search finds the first
// row that reaches below `y`.
int TableView::firstRowEndingBelow(const Section& section, double y) {
    // Example: tops 0, 44, 88 with heights 44 and y 50: row 0 ends at 44, row 1 at 88, past 50, so
    // the search returns 1.
    int low = 0;
    int high = static_cast<int>(section.rowTops.size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (section.rowTops[middle] + section.rowHeights[middle] > y)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void TableView::layoutPass() {
    auto source = dataSource();
    auto d = delegate();
    const double width = bounds().width();
    const double top = contentOffset().y;
    const double bottom = top + bounds().height();
    auto meets = [&](double y, double height) { return y < bottom && y + height > top; };

    if (tableHeaderView_) tableHeaderView_->setFrame(Rect(0, 0, width, tableHeaderView_->frame().height()));
    if (tableFooterView_)
        tableFooterView_->setFrame(Rect(0, footerViewTop_, width, tableFooterView_->frame().height()));

    std::vector<IndexPath> wanted;
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const Section& section = sections_[s];
        const int rows = static_cast<int>(section.rowTops.size());
        // Each section's scan starts from the binary search and stops at the first row starting at
        // or past the bottom.
        for (int r = firstRowEndingBelow(section, top); r < rows && section.rowTops[r] < bottom; ++r)
            if (meets(section.rowTops[r], section.rowHeights[r])) wanted.push_back({s, r});
    }
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        it = cells_.erase(it);
        recycle(cell);
    }
    for (const IndexPath& indexPath : wanted) {
        // Rows already shown keep their cell and only get their frame again; the rest ask the data
        // source.
        if (auto it = cells_.find(indexPath); it != cells_.end())
            it->second->setFrame(rowRect(indexPath));
        else if (source)
            showCell(*source, d.get(), indexPath);
    }
    mostShown_ = std::max(mostShown_, cells_.size());
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const Section& section = sections_[s];
        showSupplement(true, s, section.headerHeight > 0 && meets(section.headerTop, section.headerHeight), d.get());
        showSupplement(false, s, section.footerHeight > 0 && meets(section.footerTop, section.footerHeight), d.get());
    }
}

void TableView::showCell(TableViewDataSource& source, TableViewDelegate* delegate, IndexPath indexPath) {
    // A null cell leaves the row empty, and the next pass asks for it again.
    auto cell = source.tableViewCellForRowAtIndexPath(*this, indexPath);
    if (!cell) return;
    // The cell may come from the pool or be new; either way it leaves the pool, so a shown cell is
    // never pooled.
    if (auto pool = pool_.find(cell->reuseIdentifier()); pool != pool_.end()) std::erase(pool->second, cell);
    cell->setFrame(rowRect(indexPath));
    if (cell->isEditing() != editing_) cell->setEditing(editing_, false);
    // Editing and selection are set to the table's, so a reused cell keeps nothing of its last
    // row.
    if (const bool selected = selected_ == indexPath; cell->isSelected() != selected) cell->setSelected(selected, false);
    // A cell already in the table, such as one given for two rows, is not added again.
    if (cell->superview().get() != this) addSubview(cell);
    cells_[indexPath] = cell;
    if (delegate) delegate->tableViewWillDisplayCell(*this, *cell, indexPath);
}

void TableView::showSupplement(bool header, int section, bool visible, TableViewDelegate* delegate) {
    auto& shown = header ? headers_ : footers_;
    auto it = shown.find(section);
    if (!visible) {
        if (it == shown.end()) return;
        if (it->second) it->second->removeFromSuperview();
        shown.erase(it);
        return;
    }
    if (it == shown.end()) {
        std::shared_ptr<View> view;
        if (delegate)
            view = header ? delegate->tableViewViewForHeaderInSection(*this, section)
                          : delegate->tableViewViewForFooterInSection(*this, section);
        // Without a view from the delegate, a titled header gets a bold 17-point label; footers
        // get nothing.
        if (!view && header && !sections_[section].title.empty()) {
            auto label = Label::create({}, sections_[section].title);
            label->setFont(Font::boldSystemFont(17));
            view = label;
        }
        if (view) addSubview(view);
        // A null view is recorded too, so the delegate is not asked again while the section stays
        // visible.
        it = shown.emplace(section, view).first;
    }
    if (!it->second) return;
    const Section& s = sections_[section];
    it->second->setFrame(header ? Rect(0, s.headerTop, bounds().width(), s.headerHeight)
                                : Rect(0, s.footerTop, bounds().width(), s.footerHeight));
}

}  // namespace kit
