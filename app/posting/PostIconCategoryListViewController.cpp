/*
 * Runs the category or colour picker. viewDidLoad chooses the category or colour list from
 * category_check_ and asks fetchList to load it from the ListCache source for contents_check_. The
 * notification names it passes depend on the list. rows_ and isDataset_ are reset there, and the
 * table methods read them. A tap builds the selection from the row's entry, hands it to the
 * delegate and pops.
 */
#include "posting/PostIconCategoryListViewController.h"

#include "core/ui/NoDataCell.h"
#include "foundation/Bundle.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// The only category_check values that load a list: 0 for categories, 1 for colours.
constexpr int kCategories = 0;
constexpr int kColors = 1;

}  // namespace

void PostIconCategoryListViewController::loadView() {
    UVBaseViewController::loadView();
    categoryTable_ = kit::TableView::create(view()->bounds());
    categoryTable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);  // follows the height the navigation gives it
    view()->addSubview(categoryTable_);
    // The load indicator is added here and later passed to the empty-list cell.
    addLoadIndicator();
}

void PostIconCategoryListViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    categoryTable_->setDataSource(weakSelf<PostIconCategoryListViewController>());
    categoryTable_->setDelegate(weakSelf<PostIconCategoryListViewController>());
    rows_.clear();
    isDataset_ = false;
    // Any other value starts the indicator and fetches nothing, so the table keeps its single
    // empty row.
    if (category_check_ != kCategories && category_check_ != kColors) {
        startLoadIndicator();
        return;
    }
    const bool colors = category_check_ == kColors;
    setTitle(kit::Bundle::main().localizedString(colors ? "List of colors" : "List of categories"));
    // With no source for this list type and content kind, nothing is fetched.
    if (auto source = ListCache::source(colors ? ListType::Color : ListType::Category, contents_check_))
        fetchList(*source, colors ? "ColorListDidReceivesData" : "CategoryListDidReceivesData",
                  colors ? "ColorListDidReceivesError" : "CategoryListDidReceivesError");
}

int PostIconCategoryListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // While the list is empty, one row is reported so the empty-list cell can show. Zero names
    // give 1 row; five names give 5 rows.
    return rows_.empty() ? 1 : static_cast<int>(rows_.size());
}

std::shared_ptr<kit::TableViewCell> PostIconCategoryListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    if (rows_.empty()) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", isDataset_, loadIndicator_);
        return cell;
    }
    // The first real row that is built stops the indicator.
    stopLoadIndicator();
    auto cell = tableView.dequeueReusableCellWithIdentifier("SearchCell");
    if (!cell) cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "SearchCell");
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    cell->textLabel()->setText(rows_[static_cast<std::size_t>(indexPath.row)]->name().value_or(""));
    return cell;
}

void PostIconCategoryListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                          kit::IndexPath indexPath) {
    // This guard covers taps on the empty-list row and any index outside rows_.
    if (rows_.empty() || indexPath.row < 0 || indexPath.row >= static_cast<int>(rows_.size())) return;
    const auto& entry = rows_[static_cast<std::size_t>(indexPath.row)];
    if (auto delegate = delegate_.lock())
        delegate->postIconListSelected(kit::Dict{{"category_check", category_check_},
                                                 {"id", std::to_string(entry->tag_id())},
                                                 {"name", entry->name().value_or("")}});
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
