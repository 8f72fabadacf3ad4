/*
 * Each table passed to installRefreshHeader gets its own header, and scroll callbacks reach that
 * header by matching the scroll view against the stored weak table pointers. A pull calls the
 * subclass's reloadTableViewDataSource and arms refreshEnd_ to call doneLoadingTableViewData after
 * the screen's delay, which clears reloading_ and tells every header that loading finished.
 * Replies go through acceptedResult, which sends refusals to the app delegate's error panel and
 * unreadable replies to the caller. Ranking cells get ad holders that show the banner views kept
 * in ads_.
 */
#include "lists/ListScreen.h"

#include "core/AppDelegate.h"
#include "core/ImageStore.h"
#include "core/ReplyMessage.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/UVNavigationController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

namespace {

// Marker type: removeAdHolder finds holders among a cell's subviews by this dynamic type, so the
// cell's other subviews stay.
struct AdHolder final : kit::View {
    using kit::View::View;
};

}  // namespace

void ListScreen::installRefreshHeader(const std::shared_ptr<kit::TableView>& table) {
    // A table that already has a header is skipped, so installing twice adds no second header.
    if (refreshOf(*table)) return;
    const double h = table->bounds().height();
    // The header sits one table height above the content, so it only shows when the table is
    // pulled down; e.g. a 400-point table gets a header at y -400, 400 high.
    auto header = kit::PullToRefreshHeader::create(kit::Rect(0, -h, view()->frame().width(), h));
    header->setDelegate(weakSelf<kit::PullToRefreshHeaderDelegate>());
    table->addSubview(header);
    header->refreshLastUpdatedDate();
    // The table is held weakly: once it is released its entry stays, but refreshOf no longer
    // matches it and doneLoadingTableViewData skips it.
    refreshes_.push_back({std::move(header), table});
}

ListScreen::Refresh* ListScreen::refreshOf(const kit::ScrollView& scrollView) {
    // Matching is by address, since the scroll view the callbacks pass is the table itself.
    for (auto& refresh : refreshes_)
        if (refresh.table.lock().get() == &scrollView) return &refresh;
    return nullptr;
}

void ListScreen::placeAdHolder(kit::TableViewCell& cell, int row, double holderY) {
    auto holder = std::make_shared<AdHolder>(kit::Rect(0, holderY, 320, 50));
    holder->setBackgroundColor(kit::Color::black());
    auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    spinner->setCenter({160, 25});
    spinner->startAnimating();
    holder->addSubview(spinner);
    // Row r uses slot 0 when r mod 30 is 9, slot 1 when it is 19, and slot 2 for any other row;
    // e.g. row 49 (49 mod 30 = 19) gets slot 1, and row 59 gets slot 2.
    const int slot = row % 30 == 9 ? 0 : row % 30 == 19 ? 1 : 2;
    // Filling comes before reading, so slots 0 and 2 have a banner again after being emptied; slot
    // 1 can stay empty, and then the holder shows only its spinner.
    ads_.fillEmptySlot(*this, slot);
    if (const auto& banner = ads_.slot(slot)) holder->addSubview(banner);
    cell.addSubview(holder);
}

void ListScreen::removeAdHolder(kit::TableViewCell& cell) {
    const auto views = cell.subviews();  // a copy: removing changes the list
    for (const auto& view : views)
        if (dynamic_cast<AdHolder*>(view.get())) view->removeFromSuperview();
}

void ListScreen::setRowBackground(kit::TableViewCell& cell, int row) {
    auto back = kit::ImageView::create(cell.bounds());
    back->setImage(kit::Image::imageNamed(row % 2 == 1 ? "list_pink_back.png" : "list_white_back.png"));
    cell.setBackgroundView(back);
}

ListScreen::BusyViews ListScreen::addBusyViews(kit::View& root) {
    const kit::Rect bounds = root.bounds();
    BusyViews views;
    views.cover = kit::View::create(bounds);
    // A 40% black cover that resizes with the root, so it keeps covering the whole view.
    views.cover->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    views.cover->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root.addSubview(views.cover);
    // Origin at half size minus 50 centres the 100 x 100 picture; e.g. a 320 x 480 root puts it at
    // (110, 190).
    views.picture = kit::ImageView::create(kit::Rect(bounds.width() / 2 - 50, bounds.height() / 2 - 50, 100, 100));
    views.picture->setImage(kit::Image::imageNamed("loading_back.png"));
    root.addSubview(views.picture);
    views.spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    views.spinner->setCenter({bounds.width() / 2, bounds.height() / 2});
    root.addSubview(views.spinner);
    return views;
}

void ListScreen::appearAsList(kit::TableView& table, bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (auto selected = table.indexPathForSelectedRow()) table.deselectRowAtIndexPath(*selected, animated);
    table.reloadData();
    appearOffPostTab();
}

void ListScreen::showErrorPanel(ErrorPanelMode mode, const std::string& message) {
    // The panel belongs to the app delegate; without one nothing is shown.
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
}

std::optional<kit::Dict> ListScreen::acceptedResult(const kit::Value& analyzed, const std::function<void()>& unreadable) {
    const kit::Dict* reply = analyzed.asDict();
    // A reply that is not a dictionary goes only to the caller's handler, with no panel.
    if (!reply) {
        unreadable();
        return std::nullopt;
    }
    // Any status other than 1 counts as a refusal, and the service's message is shown.
    if ((*reply)["status"].integerValue() != 1) {
        showErrorPanel(ErrorPanelMode::ServiceMessage, replyMessageText(*reply));
        return std::nullopt;
    }
    const kit::Dict* result = (*reply)["result"].asDict();
    // A missing or non-dictionary result becomes an empty Dict, so an accepted reply always gives
    // a value.
    return result ? *result : kit::Dict();
}

void ListScreen::hideErrorPanel() {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
}

void ListScreen::stopLoadAdView() { ads_.stop(*this); }

void ListScreen::viewWillDisappear(bool animated) {
    // Banners stop first, then downloads are cancelled and this screen stops observing
    // notifications, all before the base class handles the disappearance.
    stopLoadAdView();
    if (imageStore_) imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void ListScreen::didReceiveMemoryWarning() {
    if (imageStore_) imageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

void ListScreen::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // Closing the panel ends the running pull at once instead of waiting for the delay.
    refreshEnd_.endNow();
}

void ListScreen::doneLoadingTableViewData() {
    reloading_ = false;
    for (const auto& refresh : refreshes_)
        if (auto table = refresh.table.lock()) refresh.header->refreshScrollViewDataSourceDidFinishedLoading(*table);
}

void ListScreen::pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& /*header*/) {
    reloadTableViewDataSource();
    // The end is driven by the timer, not by the load's reply; the weak capture makes the call a
    // no-op once the screen is gone.
    refreshEnd_.schedule(refreshDoneDelay_, [weak = weakSelf<ListScreen>()] {
        if (auto self = weak.lock()) self->doneLoadingTableViewData();
    });
}

bool ListScreen::pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& header) {
    // A header's position in refreshes_ is the index given to isReloading, so a subclass can
    // answer per table; a header not found falls back to reloading_.
    for (std::size_t i = 0; i < refreshes_.size(); ++i)
        if (refreshes_[i].header.get() == &header) return isReloading(i);
    return reloading_;
}

std::optional<kit::Date> ListScreen::pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& /*header*/) {
    return kit::Date::now();
}

void ListScreen::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (auto* refresh = refreshOf(scrollView)) refresh->header->refreshScrollViewDidScroll(scrollView);
}

void ListScreen::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool /*willDecelerate*/) {
    if (auto* refresh = refreshOf(scrollView)) refresh->header->refreshScrollViewDidEndDragging(scrollView);
}
