/*
 * Shows the index of categories, tags or colours for one content kind, and opens the chosen
 * entry's screen. viewDidLoad sets the title, attaches the table and calls getDataFromServer. That
 * method picks a ListCache source from listType() and contents_check_, and shows a fresh cached
 * list at once or sends a request. Whichever handler the request uses, the reply goes to
 * listDidReceive, which stores the list and shows it through showList. Table callbacks turn index
 * paths into entries through entryAt. Tags are split into sections of kTagsPerSection; the other
 * kinds use one section. viewWillDisappear records a lost reply in lostList_, and viewWillAppear
 * asks again when it is set.
 */
#include "lists/CategorySearchListViewController.h"

#include <utility>

#include "core/AppDelegate.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/ReplyRows.h"
#include "core/UVConnection.h"
#include "core/UVTag.h"
#include "core/ui/AbroadAdBanner.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/CategoryNameCell.h"
#include "lists/CategorySTListViewController.h"
#include "lists/CategoryWPListViewController.h"
#include "lists/GridPagerCells.h"
#include "lists/IconListViewController.h"
#include "lists/ListAdBanners.h"
#include "lists/ListLayout.h"
#include "lists/StampListViewController.h"
#include "lists/WallpaperListViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// Height of a tag row, which is a plain cell with one text label.
constexpr double kTagRowHeight = 44;
// Height of a category or colour row; it matches the 63-point frame of CategoryNameCell.
constexpr double kEntryRowHeight = 63;

// Wraps an item count in brackets, so 12 gives "(12)".
std::string countText(std::int64_t count) { return "(" + std::to_string(count) + ")"; }

}  // namespace

// Maps category_check_ 0, 1 and 2 to category, tag and colour lists. Any other value gives
// nullopt, and getDataFromServer then stops before finding a source or sending a request.
std::optional<ListType> CategorySearchListViewController::listType() const {
    switch (category_check_) {
        case 0: return ListType::Category;
        case 1: return ListType::Tag;
        case 2: return ListType::Color;
        default: return std::nullopt;
    }
}

// Life.

void CategorySearchListViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // The table fills the view except for a strip of kHolderHeight at the bottom, which holds the
    // ad area placed below it.
    category_list_table_ = kit::TableView::create(kit::Rect(0, 0, bounds.width(), bounds.height() - AbroadAdBanner::kHolderHeight));
    category_list_table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(category_list_table_);
    Ad_View_ = kit::View::create(kit::Rect(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight));
    root->addSubview(Ad_View_);
    indicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // The spinner sits at the centre of the whole view, above the table.
    indicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    root->addSubview(indicator_);
}

void CategorySearchListViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Japan gets an amoad banner. Other regions get an AdMob banner kept in cellAdView_, which
    // stopLoadAdView and restartLoadAdView later tear down and rebuild.
    if (getLocaleRegion() == kRegionJapan) {
        Ad_View_->addSubview(returnAmoad(ListAdBanners::amoadSiteID()));
    } else {
        // A new banner is made only if none exists yet, so one already present is reused.
        if (!cellAdView_) cellAdView_ = returnAdmob();
        Ad_View_->addSubview(cellAdView_);
    }
    static const char* const kTitles[] = {"List of categories", "List of tags", "List of colors"};
    // The title is set only for checks 0 to 2. The range test keeps kTitles from being read out of
    // bounds.
    if (category_check_ >= 0 && category_check_ <= 2) setTitle(localized(kTitles[category_check_]));
    category_list_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    category_list_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    getDataFromServer();
}

void CategorySearchListViewController::viewWillAppear(bool animated) {
    // Rebuilds the AdMob banner that viewWillDisappear stopped. On the first appearance the banner
    // from viewDidLoad still exists, so nothing is made.
    restartLoadAdView();
    appearOffPostTab();
    // Clears the highlight left on the row that opened a pushed screen.
    if (auto selected = category_list_table_->indexPathForSelectedRow())
        category_list_table_->deselectRowAtIndexPath(*selected, true);
    const kit::Rect bounds = view()->bounds();  // the view may have shrunk under the navigation bar
    // Table and ad frames are laid out again from the current bounds on every appearance, using
    // the same split as loadView.
    category_list_table_->setFrame(kit::Rect(0, 0, bounds.width(), bounds.height() - AbroadAdBanner::kHolderHeight));
    Ad_View_->setFrame(kit::Rect(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight));
    UVBaseViewController::viewWillAppear(animated);
    // std::exchange clears lostList_ and returns its old value, so a lost list is asked for again
    // exactly once per return.
    if (std::exchange(lostList_, false)) getDataFromServer();
}

void CategorySearchListViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // request_.leave() comes first in the expression, so it is called even when lostList_ is
    // already true. The || then keeps an earlier loss that has not been reloaded yet.
    lostList_ = request_.leave() || lostList_;
    UVBaseViewController::viewWillDisappear(animated);
}

void CategorySearchListViewController::stopLoadAdView() {
    // Japan's amoad banner is not stopped here. With no AdMob banner there is nothing to stop.
    if (getLocaleRegion() == kRegionJapan || !cellAdView_) return;
    cellAdView_->removeFromSuperview();
    admobLoadStop(true, cellAdView_);
    // Dropping the pointer is what lets restartLoadAdView see that a new banner is needed.
    cellAdView_.reset();
}

void CategorySearchListViewController::restartLoadAdView() {
    // Runs only once the view and Ad_View_ exist, outside Japan, and only while no banner is
    // present.
    if (!isViewLoaded() || getLocaleRegion() == kRegionJapan || cellAdView_) return;
    cellAdView_ = reinitializeAdmob();
    Ad_View_->addSubview(cellAdView_);
}

// Loading.

void CategorySearchListViewController::getDataFromServer() {
    indicator_->setHidden(false);
    indicator_->startAnimating();
    // Clearing isDataSet_ lets the no-data row know the load has not finished. Forgetting the
    // request makes a reply to any earlier load fail request_.answers and be dropped.
    isDataSet_ = false;
    request_.forget();
    const auto type = listType();
    // No source is found when the list type is unknown or ListCache has none for this kind. In
    // that case nothing is loaded.
    source_ = type ? ListCache::source(*type, contents_check_) : std::nullopt;
    if (!source_) return;
    // A fresh cached list is shown straight away, with no request.
    if (auto lists = ListCache::freshLists(*source_)) {
        showList(*lists);
        return;
    }
    using Handler = void (CategorySearchListViewController::*)(const kit::Notification&);
    // The notification names come from the list type. Tags, for example, use
    // "TagListDidReceivesData" and "TagListDidReceivesError".
    const char* name = *type == ListType::Category ? "CategoryList" : *type == ListType::Tag ? "TagList" : "ColorList";
    // There is one handler per list type. All three forward to listDidReceive.
    const Handler finish = *type == ListType::Category ? &CategorySearchListViewController::CategoryListDidReceivesData
                           : *type == ListType::Tag    ? &CategorySearchListViewController::TagListDidReceivesData
                                                       : &CategorySearchListViewController::ColorListDidReceivesData;
    // The request is kept in request_ so that replies can be matched to the latest load.
    request_.set(UVConnection::instance().sendRequest<CategorySearchListViewController>(
        source_->address, source_->param, strongSelf<CategorySearchListViewController>(), finish,
        std::string(name) + "DidReceivesData", &CategorySearchListViewController::uVConnectionDidFailReceive,
        std::string(name) + "DidReceivesError"));
}

void CategorySearchListViewController::showList(const kit::Array& lists) {
    // Replaces the whole list, turning each reply row into a UVTag. An empty array leaves the list
    // empty, and the table then shows its single no-data row.
    listOfCategory_ = replyRows(lists, UVTag::fromReply);
    isDataSet_ = true;
    category_list_table_->reloadData();
}

void CategorySearchListViewController::CategoryListDidReceivesData(const kit::Notification& n) { listDidReceive(n); }
void CategorySearchListViewController::TagListDidReceivesData(const kit::Notification& n) { listDidReceive(n); }
void CategorySearchListViewController::ColorListDidReceivesData(const kit::Notification& n) { listDidReceive(n); }

void CategorySearchListViewController::listDidReceive(const kit::Notification& n) {
    // The notification is analysed before the staleness check. A stale reply is then ignored.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // Drops replies to loads that were forgotten by a newer getDataFromServer.
    if (!request_.answers(n)) return;
    request_.forget();
    const kit::Dict* reply = analyzed.asDict();
    // A reply that is not a dictionary counts as a connection failure. A status other than 1 shows
    // the service's own message instead.
    if (!reply) {
        uVConnectionDidReceivesError();
    } else if ((*reply)["status"].integerValue() != 1) {
        if (auto app = AppDelegate::shared())
            app->errorAlertViewHidden(false, ErrorPanelMode::ServiceMessage, strongSelf<ErrorAlertHost>(),
                                      replyMessageText(*reply));
    } else {
        const kit::Dict* result = (*reply)["result"].asDict();
        const kit::Array* lists = result ? (*result)["lists"].asArray() : nullptr;
        // A missing result or lists field becomes an empty array, which is still cached and shown.
        const kit::Array entries = lists ? *lists : kit::Array();
        // source_ is present here, because a request is only sent after source_ was found. A later
        // load that could clear it forgets this request first.
        ListCache::store(*source_, entries);
        showList(entries);
    }
    // Each branch ends with the spinner stopped; the connection-failure branch stops it inside
    // uVConnectionDidReceivesError.
    stopIndicator();
}

void CategorySearchListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!request_.answers(n)) return;
    request_.forget();
    uVConnectionDidReceivesError();
}

void CategorySearchListViewController::uVConnectionDidReceivesError() {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(false, ErrorPanelMode::ConnectionFailed, strongSelf<ErrorAlertHost>(), "");
    stopIndicator();
}

void CategorySearchListViewController::stopIndicator() {
    indicator_->stopAnimating();
    indicator_->setHidden(true);
}

void CategorySearchListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    // Hides the panel and empties the table before loading again, so the old rows do not linger
    // during the reload.
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    listOfCategory_.clear();
    category_list_table_->reloadData();
    getDataFromServer();
}

void CategorySearchListViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
}

// Rows.

int CategorySearchListViewController::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    const int count = static_cast<int>(listOfCategory_.size());
    // Tags get one section per 20 entries, rounded up: 45 tags give 3 sections, and 0 tags give
    // none. The count is kept in section_count_ so the headers can tell which section is last.
    section_count_ = isTags() ? (count + kTagsPerSection - 1) / kTagsPerSection : 1;
    return section_count_;
}

int CategorySearchListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    const int count = static_cast<int>(listOfCategory_.size());
    // The other kinds always report at least one row, so an empty list still shows the no-data
    // cell.
    if (!isTags()) return count == 0 ? 1 : count;
    // The last section holds whatever is left over: with 45 tags, section 2 has 45 - 40 = 5 rows.
    // The value never goes below 0.
    return std::max(0, std::min(kTagsPerSection, count - section * kTagsPerSection));
}

std::shared_ptr<UVTag> CategorySearchListViewController::entryAt(kit::IndexPath indexPath) const {
    if (indexPath.row < 0 || indexPath.section < 0) return nullptr;
    if (isTags() && indexPath.row >= kTagsPerSection) return nullptr;
    // Tag index example: section 2, row 4 gives 2 * 20 + 4 = 44.
    const int index = isTags() ? indexPath.section * kTagsPerSection + indexPath.row : indexPath.row;
    // Out-of-range rows give nullptr. This covers the placeholder row of an empty list and any
    // section other than 0 for the other kinds.
    if ((!isTags() && indexPath.section != 0) || index >= static_cast<int>(listOfCategory_.size())) return nullptr;
    return listOfCategory_[static_cast<std::size_t>(index)];
}

std::shared_ptr<kit::TableViewCell> CategorySearchListViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    const auto entry = entryAt(indexPath);
    if (!entry) {
        // A new placeholder cell is made each time. It is told whether data has arrived and is
        // given the spinner.
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", isDataSet_, indicator_);
        return cell;
    }
    // Any real entry on screen means data arrived, so the spinner stops.
    stopIndicator();
    const std::string name = entry->name().value_or("");
    if (isTags()) {
        auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "TagCell");
        cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        // A tag cell shows the name and count joined, such as "Cats(12)".
        cell->textLabel()->setText(name + countText(entry->count()));
        return cell;
    }
    // Reuses a cell under "CELL". A new one is built when none is available or the dequeued cell
    // is not a CategoryNameCell.
    auto cell = std::dynamic_pointer_cast<CategoryNameCell>(
        tableView.dequeueReusableCellWithIdentifier(CategoryNameCell::kReuseIdentifier));
    if (!cell) cell = CategoryNameCell::create();
    cell->category_name()->setText(name);
    cell->category_count()->setText(countText(entry->count()));
    return cell;
}

double CategorySearchListViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                           kit::IndexPath /*indexPath*/) {
    return isTags() ? kTagRowHeight : kEntryRowHeight;
}

double CategorySearchListViewController::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/,
                                                                           int /*section*/) {
    // Only tag sections have a header. Category and colour lists use a zero-height header.
    return isTags() ? list_layout::kHeaderHeight : 0;
}

std::shared_ptr<kit::View> CategorySearchListViewController::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                                             int section) {
    if (!isTags()) return nullptr;
    // first is the 1-based number of the section's first tag. With 45 tags the headers read "Top1
    // ~ 20", "21 ~ 40" and "41 ~ ". The last section has no upper number because it is
    // section_count_ - 1.
    const int first = section * kTagsPerSection + 1;
    std::string text = localizedFormat(section == 0 ? "Top%@" : "%@", std::to_string(first)) + " ~ ";
    if (section < section_count_ - 1) text += localizedFormat("%@", std::to_string(first + kTagsPerSection - 1));
    return sectionHeaderView(text);
}

void CategorySearchListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                                kit::IndexPath indexPath) {
    // Only real entries get a row background, chosen from the row index.
    if (entryAt(indexPath)) ListScreen::setRowBackground(cell, indexPath.row);
}

// Opening an entry.

void CategorySearchListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                        kit::IndexPath indexPath) {
    const auto entry = entryAt(indexPath);
    if (!entry) return;
    if (isTags())
        openTagGrid(*entry);
    else
        openCategoryList(*entry);
}

namespace {

// Builds the grid for one tag in "tag" mode, with the tag id as keyword and "tag_id" as keyword
// type. The tag's name becomes the page title.
template <class Grid>
std::shared_ptr<kit::ViewController> tagGrid(const UVTag& entry) {
    auto grid = Grid::create();
    grid->setMode("tag");
    grid->setKeyword(std::to_string(entry.tag_id()));
    grid->setPage_title(entry.name());
    grid->setKeyword_type("tag_id");
    return grid;
}

// Builds a category list screen for the entry. It passes the entry's id, the current
// category_check_ and the keyword type chosen by the caller.
template <class List>
std::shared_ptr<kit::ViewController> categoryList(const UVTag& entry, int menuCheck, std::string keywordType) {
    auto list = List::create();
    list->setSearch_ID(entry.tag_id());
    list->setCategory_menu_check(menuCheck);
    list->setCategory_name(entry.name());
    list->setKeyword_type(std::move(keywordType));
    return list;
}

}  // namespace

void CategorySearchListViewController::openTagGrid(const UVTag& entry) {
    auto navigation = navigationController();
    if (!navigation) return;
    // contents_check_ 1 opens wallpapers and 2 opens stamps. Every other value opens icons.
    if (contents_check_ == 1)
        navigation->pushViewController(tagGrid<WallpaperListViewController>(entry), true);
    else if (contents_check_ == 2)
        navigation->pushViewController(tagGrid<StampListViewController>(entry), true);
    else
        navigation->pushViewController(tagGrid<IconListViewController>(entry), true);
}

void CategorySearchListViewController::openCategoryList(const UVTag& entry) {
    auto navigation = navigationController();
    if (!navigation) return;
    // Colours use "color_id" whatever the kind. Categories use a key that depends on the kind.
    const bool colour = category_check_ == 2;
    if (contents_check_ == 1)
        navigation->pushViewController(
            categoryList<CategoryWPListViewController>(entry, category_check_, colour ? "color_id" : "wp_category_id"), true);
    else if (contents_check_ == 2)
        navigation->pushViewController(
            categoryList<CategorySTListViewController>(entry, category_check_, colour ? "color_id" : "st_category_id"), true);
    else
        navigation->pushViewController(
            categoryList<CategoryIconListViewController>(entry, category_check_, colour ? "color_id" : "category_id"), true);
}
