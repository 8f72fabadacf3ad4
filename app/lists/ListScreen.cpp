#include "lists/ListScreen.h"

#include "core/AppDelegate.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/RunLoop.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

void ListScreen::installRefreshHeader(const std::shared_ptr<kit::TableView>& table) {
    if (refreshHeader_) return;
    table_ = table;
    const double h = table->bounds().height();
    refreshHeader_ = kit::PullToRefreshHeader::create(kit::Rect(0, -h, view()->frame().width(), h));
    refreshHeader_->setDelegate(weakSelf<kit::PullToRefreshHeaderDelegate>());
    table->addSubview(refreshHeader_);
    refreshHeader_->refreshLastUpdatedDate();
}

void ListScreen::appearAsList(kit::TableView& table, bool animated) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    if (auto selected = table.indexPathForSelectedRow()) table.deselectRowAtIndexPath(*selected, animated);
    table.reloadData();
    if (auto app = AppDelegate::shared()) {
        if (auto button = app->tabBarController()->centerButton()) button->setSelected(false);
        app->setMainView(nullptr);
    }
}

void ListScreen::showErrorPanel(int mode, const std::string& message) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
}

void ListScreen::hideErrorPanel() {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, 0, nullptr, "");
}

void ListScreen::stopLoadAdView() { ads_.stop(*this); }

void ListScreen::viewWillDisappear(bool animated) {
    stopLoadAdView();
    if (imageStore_) imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void ListScreen::didReceiveMemoryWarning() {
    if (imageStore_) imageStore_->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

void ListScreen::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) { hideErrorPanel(); }

void ListScreen::doneLoadingTableViewData() {
    reloading_ = false;
    if (auto table = table_.lock(); table && refreshHeader_)
        refreshHeader_->refreshScrollViewDataSourceDidFinishedLoading(*table);
}

void ListScreen::pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& /*header*/) {
    reloadTableViewDataSource();
    kit::performAfterDelay(refreshDoneDelay_, [weak = weakSelf<ListScreen>()] {
        if (auto self = weak.lock()) self->doneLoadingTableViewData();
    });
}

bool ListScreen::pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& /*header*/) { return reloading_; }

std::optional<kit::Date> ListScreen::pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& /*header*/) {
    return kit::Date::now();
}

void ListScreen::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (refreshHeader_) refreshHeader_->refreshScrollViewDidScroll(scrollView);
}

void ListScreen::scrollViewDidEndDragging(kit::ScrollView& scrollView, bool /*willDecelerate*/) {
    if (refreshHeader_) refreshHeader_->refreshScrollViewDidEndDragging(scrollView);
}
