/*
 * Lays out and runs the three-tab recommended-apps screen that both lists share, leaving the
 * differences to the subclass hooks. Each tab's paging state lives in an AppPageList in tabs_.
 * loadTab builds an "/ad/search" request from that list and the hooks, then hands the sent request
 * back to the list. An answer is read only if that list takes it as still current. Leaving the
 * screen stops image loads, notifications and spinners and marks each list as left; coming back
 * resends the current tab's cut-off request.
 */
#include "shortcut/RecommendedAppsViewController.h"

#include <array>
#include <string_view>

#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyMessage.h"
#include "core/StoreAddress.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "shortcut/FoundAppsCache.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

constexpr double kTabHeight = 40;
constexpr double kRowHeight = 80;

// One entry per tab, indexed by the Tab values, so the order must stay recommended, paid, free.
// Each entry holds the ad_type sent, the notification names that the answer and the failure arrive
// under, and the localization key of the button title.
struct TabWire {
    const char* adType;
    const char* finishName;
    const char* failName;
    const char* title;
};
constexpr std::array<TabWire, RecommendedAppsViewController::kTabCount> kTabs = {{
    {"recommend", "FavoriteDataDidReceivesData", "FavoriteDataDidReceivesError", "Recommended"},
    {"charge", "ChargedDataDidReceivesData", "ChargedDataDidReceivesError", "Paid"},
    {"free", "FreeDataDidReceivesData", "FreeDataDidReceivesError", "Free"},
}};

// "store_id" fills appli_id, "link" urlscheme, "description" comment; the list sets the names and price.
constexpr std::array<std::string_view, 5> kEntryKeys = {"store_id", "image", "link", "description", "currency"};

}  // namespace

// Only the exact text "0" is free, and it is checked before the currency: ("0", "EUR") gives
// "Free", while ("0.00", "USD") gives "$0.00".
std::optional<std::string> servicePriceText(const std::string& price, const std::string& currency) {
    if (price == "0") return localized("Free");
    if (currency == "JPY") return price + "円";
    if (currency == "USD") return "$" + price;
    if (currency == "TWD") return "NT$" + price;
    if (currency == "KRW") return price + "₩";
    return std::nullopt;
}

void RecommendedAppsViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // Each tab gets an equal share of the width: on a 320-wide view the buttons start at 0, about
    // 106.7 and about 213.3.
    for (int tab = 0; tab < kTabCount; ++tab) {
        const double width = bounds.width() / kTabCount;
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(width * tab, 0, width, kTabHeight));
        button->setTitle(localized(kTabs[tab].title));
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        root->addSubview(button);
        seg_buttons_field_[tab] = std::move(button);
    }
    // The list, its loading picture and the busy cover follow the height the navigation gives the screen.
    const kit::Rect listFrame(0, kTabHeight, bounds.width(), bounds.height() - kTabHeight);
    ad_appli_table_field_ = kit::TableView::create(listFrame);
    ad_appli_table_field_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    ad_appli_table_field_->setRowHeight(kRowHeight);
    root->addSubview(ad_appli_table_field_);
    load_image_field_ = kit::ImageView::create(listFrame);
    load_image_field_->setImage(kit::Image::imageNamed("list_loading.png"));
    load_image_field_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(load_image_field_);
    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _LoadIndicator->setCenter({bounds.width() / 2, bounds.height() / 2});
    _LoadIndicator->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    root->addSubview(_LoadIndicator);
    ActivityView_field_ = MainActivityView::create(bounds);
    ActivityView_field_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(ActivityView_field_);
}

void RecommendedAppsViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("List of application"));
    _moreIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    load_image_field_->setHidden(true);
    ActivityView_field_->setHidden(true);
    // Stored installed-app ids are read before startFirstLoad, so they are in place when the
    // subclass builds its first request.
    InstalledAppIdLists_ = FoundAppsCache::storedIds();

    const auto self = strongSelf<RecommendedAppsViewController>();
    seg_buttons_field_[kFavorite]->addTarget(self, &RecommendedAppsViewController::pushFavorite,
                                             kit::ControlEventTouchUpInside);
    seg_buttons_field_[kCharged]->addTarget(self, &RecommendedAppsViewController::pushCharged,
                                            kit::ControlEventTouchUpInside);
    seg_buttons_field_[kFree]->addTarget(self, &RecommendedAppsViewController::pushFree, kit::ControlEventTouchUpInside);
    // Only the recommended tab starts selected, matching Seg_Check_field_, so a tap on it counts
    // as no change.
    for (int tab = 0; tab < kTabCount; ++tab) seg_buttons_field_[tab]->setSelected(tab == kFavorite);
    Seg_Check_field_ = kFavorite;
    ad_appli_table_field_->setDataSource(weakSelf<kit::TableViewDataSource>());
    ad_appli_table_field_->setDelegate(weakSelf<kit::TableViewDelegate>());
    startFirstLoad();
    if (_isFromWebView)
        navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
            localized("back"), kit::BarButtonItemStyle::Plain, self, &RecommendedAppsViewController::pushbackButton));
}

// Rows are reloaded to show any change made while the screen was away. After the base class runs,
// the current tab's list says whether viewWillDisappear cut off a request and with which next-page
// choice, and that request is sent again.
void RecommendedAppsViewController::viewWillAppear(bool animated) {
    if (auto selected = ad_appli_table_field_->indexPathForSelectedRow())
        ad_appli_table_field_->deselectRowAtIndexPath(*selected, animated);
    ad_appli_table_field_->reloadData();
    appearOffPostTab();
    UVBaseViewController::viewWillAppear(animated);
    if (const auto step = tabs_[Seg_Check_field_].resendOnReturn()) loadTab(Seg_Check_field_, *step);
}

// Image loads are cancelled and observation stops first, so no answer reaches the screen while it
// is away. Each list then records its cut-off request, and only after that do the spinners and the
// cover stop.
void RecommendedAppsViewController::viewWillDisappear(bool animated) {
    imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    for (AppPageList& list : tabs_) list.screenLeft();
    endRequest();  // a request under way is sent again on return
    UVBaseViewController::viewWillDisappear(animated);
}

void RecommendedAppsViewController::didReceiveMemoryWarning() {
    if (imageStore) imageStore->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

void RecommendedAppsViewController::pushbackButton(kit::BarButtonItem& /*sender*/) {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Tabs.

void RecommendedAppsViewController::pushFavorite(kit::Button& /*sender*/) { changeTab(kFavorite); }
void RecommendedAppsViewController::pushCharged(kit::Button& /*sender*/) { changeTab(kCharged); }
void RecommendedAppsViewController::pushFree(kit::Button& /*sender*/) { changeTab(kFree); }

// Selection is reset on every tap. Only a different tab drops every list's request, so old answers
// are discarded; it then restarts the new list, makes it current before startTab and scrolls to
// the top. The loading picture is shown on any tap.
void RecommendedAppsViewController::changeTab(int tab) {
    for (int t = 0; t < kTabCount; ++t) seg_buttons_field_[t]->setSelected(t == tab);
    if (tab != Seg_Check_field_) {
        forgetRequests();
        tabs_[tab].restart();
        Seg_Check_field_ = tab;
        startTab(tab);
        ad_appli_table_field_->setContentOffset({0, 0}, true);
    }
    load_image_field_->setHidden(false);
}

void RecommendedAppsViewController::forgetRequests() {
    for (AppPageList& list : tabs_) list.drop();
}

// Requests.

void RecommendedAppsViewController::loadTab(int tab, bool step) {
    // Clearing dataArrived marks the tab as waiting. The page asked is the list's last page read,
    // or with step the one after it; the deny ids come from the subclass.
    AppPageList& list = tabs_[tab];
    list.dataArrived = false;
    _LoadIndicator->setHidden(false);
    _LoadIndicator->startAnimating();
    if (overlayWithRequests()) ActivityView_field_->setHidden(false);
    kit::Array deny;
    for (std::string& id : denyStoreIds()) deny.push_back(std::move(id));
    const kit::Dict params{{"ad_type", kTabs[tab].adType},
                           {"page", std::to_string(list.pageToAsk(step))},
                           {"limit", std::to_string(pageLimit(tab))},
                           {"deny_store_ids", std::move(deny)}};
    auto& front = UVConnection::instance();
    const auto self = strongSelf<RecommendedAppsViewController>();
    auto finish = tab == kFavorite  ? &RecommendedAppsViewController::FavoriteDataDidReceivesData
                  : tab == kCharged ? &RecommendedAppsViewController::ChargedDataDidReceivesData
                                    : &RecommendedAppsViewController::FreeDataDidReceivesData;
    // The list keeps the sent request together with step, so it can match the answer and resend
    // the request on return.
    list.sent(front.sendRequest<RecommendedAppsViewController>(
                  AppSettings::shared().apiURL("/ad/search"), params, self, finish, kTabs[tab].finishName,
                  &RecommendedAppsViewController::uVConnectionDidFailReceive, kTabs[tab].failName),
              step);
}

void RecommendedAppsViewController::loadmore() { loadTab(Seg_Check_field_, true); }

// A tag outside 0 to 2 returns before anything is sent. The large spinner is centred in the
// sender's own bounds and added to it until endRequest removes it.
void RecommendedAppsViewController::ClickCellButton_More(kit::Button& sender) {
    const int tab = sender.tag();
    if (tab < 0 || tab >= kTabCount) return;
    loadTab(tab, true);
    const kit::Rect area = sender.bounds();
    _moreIndicator->setCenter({area.x() + area.width() / 2, area.y() + area.height() / 2});
    sender.addSubview(_moreIndicator);
    _moreIndicator->startAnimating();
}

// A reply the list no longer waits for is dropped after analysis, leaving the table and spinners
// alone. A connection failure or a service message marks the page failed and shows an alert. A
// success reads each result entry from the kEntryKeys fields, takes both names from "name" and the
// price from servicePriceText, then hides the loading picture and reloads. Every taken reply ends
// with endRequest.
void RecommendedAppsViewController::didReceive(int tab, const kit::Notification& n) {
    AppPageList& list = tabs_[tab];
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!list.take(n)) return;
    const kit::Dict* reply = successfulReply(
        analyzed,
        [&] {
            list.failed();
            showConnectionFailedAlert("");
        },
        [&](const std::string& message) {
            list.failed();
            showLocalizedAlert("Error", message, "OK");
        });
    if (reply) {
        const kit::Value& result = (*reply)["result"];
        list.read(result, [](const kit::Value& entry) {
            auto app = UVAppli::fromReply(entry, kEntryKeys);
            app->setName(entry["name"].stringValue());
            app->setName_real(entry["name"].stringValue());
            app->setPrice(servicePriceText(entry["price"].stringValue(), entry["currency"].stringValue()));
            return app;
        }, {"store_id"});
        load_image_field_->setHidden(true);
        ad_appli_table_field_->reloadData();
    }
    endRequest();
}

// A failure is offered to every list; only a list that takes it marks its page failed, shows the
// alert and stops the spinners.
void RecommendedAppsViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    for (AppPageList& list : tabs_) {
        if (!list.take(n)) continue;
        list.failed();
        showConnectionFailedAlert("");
        endRequest();
    }
}

// Fades the busy cover, stops both spinners and takes the large one off whichever button held it.
void RecommendedAppsViewController::endRequest() {
    ActivityView_field_->fadeOut();
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

// Rows.

int RecommendedAppsViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // Rows come from the current tab's list, given the total of entries plus front entries: 25
    // entries and 2 in front give 27.
    return tabs_[Seg_Check_field_].rowCount(total(Seg_Check_field_));
}

std::shared_ptr<kit::TableViewCell> RecommendedAppsViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    return tabs_[Seg_Check_field_].cellForRow(tableView, indexPath.row, localized("Not data"), _LoadIndicator, imageStore,
                                              strongSelf<RecommendedAppsViewController>());
}

void RecommendedAppsViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                             kit::IndexPath indexPath) {
    const int tab = Seg_Check_field_;
    // The list decides from the row and the total whether a next page is due. If so, loadmore runs
    // after kLoadMoreDelay, but only if the screen still lives, the tab is still current and the
    // list still wants more.
    if (!tabs_[tab].rowWillShow(cell, indexPath.row, total(tab))) return;
    kit::performAfterDelay(AppPageList::kLoadMoreDelay, [weak = weakSelf<RecommendedAppsViewController>(), tab] {
        auto self = weak.lock();
        // A tab change meanwhile cancels the step.
        if (self && self->Seg_Check_field_ == tab && self->tabs_[tab].isMoreLoad()) self->loadmore();
    });
}

void RecommendedAppsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                     kit::IndexPath indexPath) {
    // entryAt gives no app for some rows, and a tap there opens nothing; an app without urlscheme
    // gets an empty address. The row is deselected either way.
    if (auto app = tabs_[Seg_Check_field_].entryAt(indexPath.row)) openStoreAddress(app->urlscheme().value_or(""));
    tableView.deselectRowAtIndexPath(indexPath, true);
}
