/*
 * Runs a screen that shows one of several KindGrids in a table under a three-button bar. Depending
 * on sortBar_, there is no sort bar, or the top bar doubles as the sort bar, or a second sort bar
 * sits below it. viewDidLoad takes the grids from gridTable and wires the table, the page buttons
 * and the sort actions. request sends a grid's query through UVConnection, and entryAnswering
 * matches each reply back to its grid before that grid is filled. While paging holds the bars,
 * their covers show and their buttons are disabled.
 */
#include "community/PagedGridScreen.h"

#include <utility>

#include "core/ImageStore.h"
#include "core/UVConnection.h"
#include "core/ui/CenterButton.h"
#include "foundation/Bundle.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"
#include "ui/SegmentedControl.h"

namespace {

// Each sort number's query value and button title sit at the same index, in the order of the sort
// buttons that viewDidLoad wires.
constexpr const char* kSortTexts[] = {"dl", "comment", "approved"};
constexpr std::array<const char*, 3> kSortNames = {"Order by download", "Order by comment count",
                                                   "Order by posting date"};

std::vector<std::shared_ptr<kit::Button>> makeBar(kit::View& parent) {
    std::vector<std::shared_ptr<kit::Button>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto button = kit::Button::create(kit::ButtonType::Custom);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        parent.addSubview(button);
        buttons.push_back(std::move(button));
    }
    return buttons;
}

// The width is split evenly, with 2 points kept on each side of each button. At 320 points each
// share is 106.67, so the buttons start at x 2, 108.67 and 215.33, each 102.67 wide and 35 tall at
// y 5.
void placeBar(const std::vector<std::shared_ptr<kit::Button>>& buttons, double width) {
    const double buttonWidth = width / static_cast<double>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setFrame(kit::Rect(static_cast<double>(i) * buttonWidth + 2, 5, buttonWidth - 4, 35));
}

// The dimmed picture over a bar whose buttons a reveal holds; hidden at first.
std::shared_ptr<kit::ImageView> coverOf(const kit::Rect& frame) {
    auto cover = kit::ImageView::create(frame);
    cover->setImage(kit::Image::imageNamed("sort_disabled.png"));
    cover->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    cover->setHidden(true);
    return cover;
}

}  // namespace

const char* PagedGridScreen::sortText(int sort) { return kSortTexts[sort]; }

// Life.

void PagedGridScreen::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const double width = root->bounds().width();
    barButtons_ = makeBar(*root);
    table_ = kit::TableView::create();
    table_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    root->addSubview(table_);
    // The busy cover is dropped at once; only the picture and the spinner are kept, for showBusy.
    auto busy = addBusyViews(*root);
    busy.cover->removeFromSuperview();
    LoadImage_ = std::move(busy.picture);
    loadIndicator_ = std::move(busy.spinner);
    // The top-bar cover is made only when there is a sort bar, because holdBars returns before
    // touching it otherwise.
    if (sortBar_ != SortBar::None) {
        barCover_ = coverOf(kit::Rect(0, 0, width, kBarHeight));
        root->addSubview(barCover_);
    }
    // Only BelowTop makes a second bar at y kBarHeight with its own buttons and cover. In Top,
    // sortButtons returns the top bar's buttons instead.
    if (sortBar_ == SortBar::BelowTop) {
        sortView_ = kit::View::create(kit::Rect(0, kBarHeight, width, kBarHeight));
        sortButtons_ = makeBar(*sortView_);
        placeBar(sortButtons_, width);
        sortCover_ = coverOf(sortView_->bounds());
        sortView_->addSubview(sortCover_);
        root->addSubview(sortView_);
    }
    layOut();
}

// The view may have shrunk under the navigation bar since it was made.
void PagedGridScreen::layOut() {
    const kit::Rect bounds = view()->bounds();
    placeBar(barButtons_, bounds.width());
    table_->setFrame(kit::Rect(0, listTop(), bounds.width(), bounds.height() - listTop()));
    LoadImage_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
}

double PagedGridScreen::listTop() const {
    // The superview is checked, not just the pointer, because showSortBar detaches the view
    // without destroying it.
    return sortView_ && sortView_->superview() ? 2 * kBarHeight : kBarHeight;
}

// This expects sortView_ to exist (BelowTop). The layout pass moves the table down or up by one
// bar height.
void PagedGridScreen::showSortBar(bool shown) {
    if (shown)
        view()->addSubview(sortView_);
    else
        sortView_->removeFromSuperview();
    layOut();
}

void PagedGridScreen::viewDidLoad() {
    // grids_ must be filled first because sortedGrid reads it on the next line. sortedGrid falls
    // back to front(), so gridTable must return at least one grid.
    grids_ = gridTable();
    if (sortBar_ != SortBar::None) sortedGrid().setSort(sortText(check_sort_menu_));
    UVBaseViewController::viewDidLoad();
    ads_.makeAtLoad(*this);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadImage_->setHidden(true);
    makePageButtons();
    pageMoveSeg()->setHidden(true);
    // The callback holds a weak pointer, so the paging state does not keep the screen alive, and a
    // call after the screen is gone does nothing.
    paging_.on_hold = [weak = weakSelf<PagedGridScreen>()](bool held) {
        if (auto self = weak.lock()) self->holdBars(held);
    };
    table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    installRefreshHeader(table_);
    if (sortBar_ == SortBar::None) return;
    const auto& buttons = sortButtons();
    // Button i gets title kSortNames[i] and action i, so the titles, the actions and kSortTexts
    // stay in the same order.
    const std::array<void (PagedGridScreen::*)(kit::Button&), 3> actions = {
        &PagedGridScreen::pushSortDL, &PagedGridScreen::pushSortComment, &PagedGridScreen::pushSortNew};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        titleButton(*buttons[i], kit::Bundle::main().localizedString(kSortNames[i]));
        buttons[i]->addTarget(strongSelf<PagedGridScreen>(), actions[i], kit::ControlEventTouchUpInside);
    }
    selectSortButton(check_sort_menu_);
}

void PagedGridScreen::appear(bool /*animated*/) {
    appearOffPostTab();
    layOut();
}

// Requests and replies.

std::vector<KindGrid*> PagedGridScreen::grids() {
    std::vector<KindGrid*> grids;
    for (GridEntry& entry : grids_) grids.push_back(&entry.grid);
    return grids;
}

std::size_t PagedGridScreen::indexOf(const KindGrid& grid) const {
    for (std::size_t i = 0; i < grids_.size(); ++i)
        if (&grids_[i].grid == &grid) return i;
    // A grid that is not in grids_ gives grids_.size(), which makes at() in request throw
    // std::out_of_range.
    return grids_.size();
}

KindGrid& PagedGridScreen::sortedGrid() {
    for (GridEntry& entry : grids_)
        if (entry.sorted) return entry.grid;
    return grids_.front().grid;
}

void PagedGridScreen::prepareRequest(KindGrid& /*grid*/) { showBusy(true); }

void PagedGridScreen::request(KindGrid& grid) {
    prepareRequest(grid);
    const GridEntry& entry = grids_.at(indexOf(grid));
    // The returned request is stored on the grid, so isCurrentReply can later tell this grid's
    // reply from the reply to an older request.
    grid.startLoad();
    grid.setRequest(UVConnection::instance().sendRequest<PagedGridScreen>(
        grid.address(), grid.requestParams(), strongSelf<PagedGridScreen>(), &PagedGridScreen::gridDidReceive,
        entry.finishName, &PagedGridScreen::uVConnectionDidFailReceive, entry.failName));
}

// The matched grid's request is cleared, so a second notification for it finds no entry, and
// neither does a reply to a replaced request.
PagedGridScreen::GridEntry* PagedGridScreen::entryAnswering(const kit::Notification& n) {
    for (GridEntry& entry : grids_) {
        if (!entry.grid.isCurrentReply(n)) continue;
        entry.grid.setRequest(nullptr);
        return &entry;
    }
    return nullptr;
}

// A reply fills the grid it answers, whichever shows; the page buttons follow the grid on screen.
void PagedGridScreen::gridDidReceive(const kit::Notification& n) {
    // The notification is analyzed before the lookup, even when the reply turns out to be stale
    // and is dropped.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    GridEntry* entry = entryAnswering(n);
    if (!entry) return;
    const std::size_t index = indexOf(entry->grid);
    bool unreadable = false;
    // When no result is accepted, whether this lambda ran decides between Unreadable and Refused
    // for replied.
    const auto accepted = acceptedResult(analyzed, [&] {
        unreadable = true;
        showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    });
    if (!accepted) {
        replied(index, unreadable ? Reading::Unreadable : Reading::Refused, {});
        return;
    }
    KindGrid& grid = entry->grid;
    grid.showPage(*accepted);
    if (&grid == &shownGrid()) {
        showPageButtons(grid);
        pageMoveSeg()->setHidden(!grid.pageButtonsShown());
    }
    table_->reloadData();
    replied(index, Reading::Accepted, *accepted);
}

void PagedGridScreen::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A failure for a request that is no longer current is ignored; a current one is cleared
    // before the panel shows.
    if (entryAnswering(n)) showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void PagedGridScreen::showBusy(bool busy) {
    LoadImage_->setHidden(!busy);
    loadIndicator_->setHidden(!busy);
    if (busy)
        loadIndicator_->startAnimating();
    else
        loadIndicator_->stopAnimating();
}

// Pull to refresh.

void PagedGridScreen::reloadTableViewDataSource() {
    // Any running reveal is cancelled first. The shown grid is then emptied, its reveal reset and
    // its query sent again, and reloading_ is set after the request goes out.
    cancelReveal();
    KindGrid& grid = shownGrid();
    grid.clear();
    grid.resetReveal();
    request(grid);
    table_->reloadData();
    reloading_ = true;
}

// The bars.

void PagedGridScreen::titleButton(kit::Button& button, const std::string& text) {
    button.setTitle(text, kit::ControlStateNormal);
    button.setTitle(text, kit::ControlStateSelected);
}

void PagedGridScreen::selectBarButton(int index) {
    for (std::size_t i = 0; i < barButtons_.size(); ++i) barButtons_[i]->setSelected(static_cast<int>(i) == index);
}

const std::vector<std::shared_ptr<kit::Button>>& PagedGridScreen::sortButtons() const {
    return sortBar_ == SortBar::Top ? barButtons_ : sortButtons_;
}

void PagedGridScreen::selectSortButton(int sort) {
    const auto& buttons = sortButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setSelected(static_cast<int>(i) == sort);
}

void PagedGridScreen::holdBars(bool held) {
    if (sortBar_ == SortBar::None) return;
    barCover_->setHidden(!held);
    if (sortCover_) sortCover_->setHidden(!held);
    // Both lists are handled, but sortButtons_ stays empty unless the sort bar is BelowTop, so in
    // Top mode only the top bar is affected.
    for (const auto& button : barButtons_) button->setEnabled(!held);
    for (const auto& button : sortButtons_) button->setEnabled(!held);
}

// Sorts.

void PagedGridScreen::pushSortDL(kit::Button& /*sender*/) { sortBy(kSortDL); }

void PagedGridScreen::pushSortComment(kit::Button& /*sender*/) { sortBy(kSortComment); }

void PagedGridScreen::pushSortNew(kit::Button& /*sender*/) { sortBy(kSortNew); }

void PagedGridScreen::sortBy(int sort) {
    // The pressed button is selected even when the order is unchanged, but a repeated press sends
    // no request. For example, pressing the comment-count sort while ordered by download rewinds
    // the sorted grid, sets its sort to "comment" and requests it again.
    selectSortButton(sort);
    if (sort == check_sort_menu_) return;
    KindGrid& grid = sortedGrid();
    grid.rewind();
    grid.setSort(sortText(sort));
    check_sort_menu_ = sort;
    request(grid);
    sortSent(&grid == &shownGrid());
}

// The page buttons wait for the new order's first page: a move meanwhile would count from the old one.
void PagedGridScreen::sortSent(bool shown) {
    if (!shown) return;
    disablePageButtons();
    table_->reloadData();
}

// Rows.

std::shared_ptr<kit::TableViewCell> PagedGridScreen::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                    kit::IndexPath indexPath) {
    GridScreen& screen = *this;  // the next-page button's target: ClickCellButton_More is the base's
    return shownGrid().cell(screen, tableView, indexPath.row, loadIndicator_, imageStore_, ads_);
}

double PagedGridScreen::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    return shownGrid().rowHeight(indexPath.row);
}

// Opening an item.

void PagedGridScreen::ToSetPage(kit::Button& sender) {
    // The button's tag picks the item in the shown grid; the wallpaper and stamp actions below
    // reuse this path.
    shownGrid().openItem(navigationController().get(), sender.tag());
}

void PagedGridScreen::ToWPSetPage(kit::Button& sender) { ToSetPage(sender); }

void PagedGridScreen::ToSTSetPage(kit::Button& sender) { ToSetPage(sender); }
