/*
 * Lists the recommended apps in pages from "/apply/cpi" and moves to the store for a tapped app.
 * getDatafromServer sends each request through UVConnection, and its answers come back to
 * uVConnectionDidReceivesData or uVConnectionDidFailReceive. Each answer goes first through
 * list_.take, so one that doesn't match the request in flight changes nothing. readApps turns the
 * entries into UVAppli rows, and a row about to show can ask list_ for the next page after a
 * delay. A tap keeps the app's store id, store address and campaign id in the cpi_ fields for the
 * confirmation alert and the AdcropsManager answer; isLogin_ from the last reply decides whether
 * the tracking link carries the user id.
 */
#include "home/TopAppListViewController.h"

#include <array>
#include <string_view>

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/StoreAddress.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/RunLoop.h"
#include "home/AdcropsManager.h"
#include "home/PromotedAppDownload.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// Sent as text, the same way as the page number in the request parameters.
constexpr const char* kPageLimit = "20";
constexpr double kRowHeight = 100;
// Marks the store-confirmation alert, so the shared alert callback ignores other alerts.
constexpr int kMoveToStoreAlertTag = 1;

constexpr std::array<std::string_view, 9> kAppKeys = {"id",    "target_id",          "target_name",  "urlschemes",
                                                     "image", "target_description", "target_price", "asp_campaign_id",
                                                     "is_download"};

// The price as shown: "Free" for "0", else the price followed by the yen sign.
std::string priceText(const std::string& price) { return price == "0" ? localized("Free") : price + "円"; }

}  // namespace

// The title is set at construction, so it is already there before the view loads.
TopAppListViewController::TopAppListViewController() { setTitle(localized("List of application")); }

void TopAppListViewController::loadView() {
    // The base class creates the root view used below.
    kit::ViewController::loadView();
    const auto root = view();
    root->setBackgroundColor(kit::Color::white());  // under the header's dark text and a short list
    const kit::Rect bounds = root->bounds();
    appListTable_ = kit::TableView::create(bounds);
    appListTable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);  // follows the height the navigation gives it
    appListTable_->setRowHeight(kRowHeight);
    root->addSubview(appListTable_);

    // A 44-high header with the label inset 10 on each side: on a 320-wide view the label is (10,
    // 0, 300, 44), and zero lines lets the description wrap within it.
    descriptionView_ = kit::View::create(kit::Rect(0, 0, bounds.width(), 44));
    descriptionLabel_ = kit::Label::create(kit::Rect(10, 0, bounds.width() - 20, 44));
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setFont(kit::Font::named("Helvetica-Bold", 12));
    descriptionLabel_->setBackgroundColor(kit::Color::clear());
    descriptionView_->addSubview(descriptionLabel_);

    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    root->addSubview(loadIndicator_);
    // Added after the spinner, so while shown the cover lies over both the table and the spinner.
    ActivityView_ = MainActivityView::create(bounds);
    ActivityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(ActivityView_);
}

void TopAppListViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
    // Set here because the header view is built in loadView.
    appListTable_->setTableHeaderView(descriptionView_);
    descriptionLabel_->setText(localized("List of shortcut icon creation application Preferred by Tavelin."));
    imageStore_ = ImageStore::initWithDelegate(weakSelf<TopAppListViewController>());
    loadIndicator_->setHidden(true);
    ActivityView_->setHidden(true);
    // The data source and delegate are set before the first request, so every row drawn comes from
    // list_.
    appListTable_->setDataSource(weakSelf<TopAppListViewController>());
    appListTable_->setDelegate(weakSelf<TopAppListViewController>());
    // false asks for the first page rather than the next one.
    getDatafromServer(false);
}

void TopAppListViewController::viewWillAppear(bool animated) {
    // Clears a selection left from before the screen was left.
    if (auto selected = appListTable_->indexPathForSelectedRow())
        appListTable_->deselectRowAtIndexPath(*selected, animated);
    appListTable_->reloadData();
    appearOffPostTab();
    kit::ViewController::viewWillAppear(animated);
    // resendOnReturn gives a value only when a request was lost while the screen was away; that
    // value says whether the new request asks for the next page.
    if (const auto step = list_.resendOnReturn()) getDatafromServer(*step);
}

void TopAppListViewController::viewWillDisappear(bool animated) {
    imageStore_->cancelAllConnections();
    // Removing every observation of this controller means a reply still under way is never
    // delivered; screenLeft records this so the request is sent again on return.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    list_.screenLeft();
    stopLoadIndicator();  // a request under way is sent again on return
    kit::ViewController::viewWillDisappear(animated);
}

void TopAppListViewController::didReceiveMemoryWarning() {
    // The image store is null until viewDidLoad, hence the check.
    if (imageStore_) imageStore_->clearAllImages();
}

bool TopAppListViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) const {
    return orientation == kit::InterfaceOrientation::Portrait;
}

// Requests.

void TopAppListViewController::getDatafromServer(bool step) {
    // The spinner shows only until the first data arrives; later pages load without it.
    if (!list_.dataArrived) {
        loadIndicator_->setHidden(false);
        loadIndicator_->startAnimating();
    }
    // The page number comes from list_ as text, so a request might carry page "3" with limit "20".
    const kit::Dict params{{"page", std::to_string(list_.pageToAsk(step))}, {"limit", kPageLimit}};
    list_.sent(UVConnection::instance().sendRequest<TopAppListViewController>(
                   AppSettings::shared().apiURL("/apply/cpi"), params, strongSelf<TopAppListViewController>(),
                   &TopAppListViewController::uVConnectionDidReceivesData, "uVConnectionDidReceivesData",
                   &TopAppListViewController::uVConnectionDidFailReceive, "uVConnectionDidReceivesError"),
               step);
}

void TopAppListViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // take returns false for an answer that doesn't match the request in flight; the list, the
    // alerts and the spinner are then left as they are.
    if (!list_.take(n)) return;
    // successfulReply returns null after calling one of the two handlers: a connection failure
    // with its description, or a service error message. Either handler marks the page failed so it
    // is asked for again.
    const kit::Dict* reply = successfulReply(
        analyzed,
        [&](const std::string& description) {
            list_.failed();
            showConnectionFailedAlert(description);
        },
        [&](const std::string& message) {
            list_.failed();
            showLocalizedAlert("Error", message, "OK");
        });
    if (reply) readApps(*reply);
    // Every taken answer stops the spinner, whether it succeeded or failed.
    stopLoadIndicator();
}

void TopAppListViewController::readApps(const kit::Dict& reply) {
    // Only a token_status of 1 counts as logged in; any other value, or none, counts as logged
    // out. Each page's reply updates it.
    isLogin_ = reply["token_status"].integerValue() == 1;
    const kit::Value& result = reply["result"];
    // Each entry becomes a UVAppli whose price is shown as text: "0" becomes "Free" and "250"
    // becomes "250円".
    list_.read(result, [](const kit::Value& entry) {
        auto app = UVAppli::fromReply(entry, kAppKeys);
        app->setPrice(priceText(entry["target_price"].stringValue()));
        return app;
    }, {"id"});
    appListTable_->reloadData();
}

void TopAppListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!list_.take(n)) return;
    list_.failed();
    showConnectionFailedAlert("");
    stopLoadIndicator();
}

void TopAppListViewController::stopLoadIndicator() {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
}

// Rows.

int TopAppListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return list_.rowCount(list_.count);
}

std::shared_ptr<kit::TableViewCell> TopAppListViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                            kit::IndexPath indexPath) {
    return list_.cellForRow(tableView, indexPath.row, "", loadIndicator_, imageStore_,
                            strongSelf<TopAppListViewController>());
}

void TopAppListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                        kit::IndexPath indexPath) {
    // rowWillShow is true when showing this row calls for the next page; the request then starts
    // after kLoadMoreDelay, and only while the screen still exists.
    if (!list_.rowWillShow(cell, indexPath.row, list_.count)) return;
    kit::performAfterDelay(AppPageList::kLoadMoreDelay, [weak = weakSelf<TopAppListViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

// Moving to the store.

void TopAppListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) {
    // entryAt gives null for a row without an app, and such a tap is ignored.
    const auto app = list_.entryAt(indexPath.row);
    if (!app) return;
    // Kept in fields because the alert answer and the look-up answer come later; a second tap
    // before then overwrites them.
    cpi_store_id_ = app->store_id();
    cpi_appstore_url_ = app->appstore_url();
    cpi_campain_id_ = app->campaign_id();
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto alert = kit::AlertView::create(localized("Move to AppStore"), localized("Is it ok?"),
                                        weakSelf<TopAppListViewController>(), localized("No"), {localized("Yes")});
    alert->setTag(kMoveToStoreAlertTag);
    alert->show();
}

void TopAppListViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // The cancel button "No" has index 0, so 1 is "Yes".
    if (alert.tag() != kMoveToStoreAlertTag || buttonIndex != 1) return;
    ActivityView_->setHidden(false);
    const auto adcrops = AdcropsManager::sharedManager();
    // A missing store id is sent as "".
    adcrops->checkAdcropsList(cpi_store_id_.value_or(""));
    adcrops->setMainView(weakSelf<TopAppListViewController>());
}

void TopAppListViewController::DataLoadSuccess(const std::string& link) {
    ActivityView_->setHidden(true);
    // An empty link opens the tapped app's own store address, or nothing when it has none.
    if (link.empty()) {
        if (cpi_appstore_url_) openStoreAddress(*cpi_appstore_url_);
        return;
    }
    // isLogin_ comes from the last page reply, not from the stored login state.
    openStoreAddress(isLogin_ ? trackingLink(link, UVConnection::instance().getUserID(), cpi_campain_id_.value_or(""))
                              : link);
}

// A failed look-up only hides the cover and shows no alert.
void TopAppListViewController::DataLoadFailed() { ActivityView_->setHidden(true); }
