#include "shortcut/RecommendedAppsViewController.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/Localized.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyMessage.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/UVNavigationController.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "foundation/URL.h"
#include "shortcut/FoundAppsCache.h"
#include "shortcut/LinkIconAdPageCell.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

constexpr double kLoadMoreDelay = 1.0;
constexpr double kTabHeight = 40;
constexpr double kRowHeight = 80;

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
    for (int tab = 0; tab < kTabCount; ++tab) {
        const double width = bounds.width() / kTabCount;
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(width * tab, 0, width, kTabHeight));
        button->setTitle(localized(kTabs[tab].title));
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("ranking_tab_on.png"), kit::ControlStateSelected);
        root->addSubview(button);
        seg_buttons_field_[tab] = std::move(button);
    }
    const kit::Rect listFrame(0, kTabHeight, bounds.width(), bounds.height() - kTabHeight);
    ad_appli_table_field_ = kit::TableView::create(listFrame);
    ad_appli_table_field_->setRowHeight(kRowHeight);
    root->addSubview(ad_appli_table_field_);
    load_image_field_ = kit::ImageView::create(listFrame);
    load_image_field_->setImage(kit::Image::imageNamed("list_loading.png"));
    root->addSubview(load_image_field_);
    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _LoadIndicator->setCenter({bounds.width() / 2, bounds.height() / 2});
    root->addSubview(_LoadIndicator);
    ActivityView_field_ = MainActivityView::create(bounds);
    root->addSubview(ActivityView_field_);
}

void RecommendedAppsViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    for (TabState& state : tabs_) state.pages = 0;
    setTitle(localized("List of application"));
    _moreIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    load_image_field_->setHidden(true);
    ActivityView_field_->setHidden(true);
    InstalledAppIdLists_ = FoundAppsCache::storedIds();

    const auto self = strongSelf<RecommendedAppsViewController>();
    seg_buttons_field_[kFavorite]->addTarget(self, &RecommendedAppsViewController::pushFavorite,
                                             kit::ControlEventTouchUpInside);
    seg_buttons_field_[kCharged]->addTarget(self, &RecommendedAppsViewController::pushCharged,
                                            kit::ControlEventTouchUpInside);
    seg_buttons_field_[kFree]->addTarget(self, &RecommendedAppsViewController::pushFree, kit::ControlEventTouchUpInside);
    for (int tab = 0; tab < kTabCount; ++tab) seg_buttons_field_[tab]->setSelected(tab == kFavorite);
    Seg_Check_field_ = kFavorite;
    ad_appli_table_field_->setDataSource(weakSelf<kit::TableViewDataSource>());
    ad_appli_table_field_->setDelegate(weakSelf<kit::TableViewDelegate>());
    startFirstLoad();
    if (_isFromWebView)
        navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
            localized("back"), kit::BarButtonItemStyle::Plain, self, &RecommendedAppsViewController::pushbackButton));
}

void RecommendedAppsViewController::viewWillAppear(bool animated) {
    if (auto selected = ad_appli_table_field_->indexPathForSelectedRow())
        ad_appli_table_field_->deselectRowAtIndexPath(*selected, animated);
    ad_appli_table_field_->reloadData();
    appearOffPostTab();
    UVBaseViewController::viewWillAppear(animated);
    if (std::exchange(tabs_[Seg_Check_field_].resend, false)) loadTab(Seg_Check_field_);
}

void RecommendedAppsViewController::viewWillDisappear(bool animated) {
    imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    leaveRequests();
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

void RecommendedAppsViewController::changeTab(int tab) {
    for (int t = 0; t < kTabCount; ++t) seg_buttons_field_[t]->setSelected(t == tab);
    if (tab != Seg_Check_field_) {
        tabs_[tab].entries.clear();
        tabs_[tab].pages = 0;
        Seg_Check_field_ = tab;
        forgetRequests();
        startTab(tab);
        ad_appli_table_field_->setContentOffset({0, 0}, true);
    }
    load_image_field_->setHidden(false);
}

void RecommendedAppsViewController::forgetRequests() {
    for (TabState& state : tabs_) {
        state.request.forget();
        state.pending = false;
        state.resend = false;
        state.moreLoad = false;
        state.stepped = false;
    }
}

// The page step and load-more flag stay, so the same page is asked again.
void RecommendedAppsViewController::leaveRequests() {
    bool lost = false;
    for (TabState& state : tabs_) {
        state.request.forget();
        state.resend = std::exchange(state.pending, false);
        lost = lost || state.resend;
    }
    if (lost) endRequest();
}

// Requests.

void RecommendedAppsViewController::loadTab(int tab) {
    TabState& state = tabs_[tab];
    state.dataArrived = false;
    _LoadIndicator->setHidden(false);
    _LoadIndicator->startAnimating();
    if (overlayWithRequests()) ActivityView_field_->setHidden(false);
    kit::Array deny;
    for (std::string& id : denyStoreIds()) deny.push_back(std::move(id));
    const kit::Dict params{{"ad_type", kTabs[tab].adType},
                           {"page", std::to_string(state.pages)},
                           {"limit", std::to_string(pageLimit(tab))},
                           {"deny_store_ids", std::move(deny)}};
    auto& front = UVConnection::instance();
    const auto self = strongSelf<RecommendedAppsViewController>();
    auto finish = tab == kFavorite  ? &RecommendedAppsViewController::FavoriteDataDidReceivesData
                  : tab == kCharged ? &RecommendedAppsViewController::ChargedDataDidReceivesData
                                    : &RecommendedAppsViewController::FreeDataDidReceivesData;
    state.pending = true;
    state.request.set(front.sendRequest<RecommendedAppsViewController>(
        AppSettings::shared().apiURL("/ad/search"), params, self, finish, kTabs[tab].finishName,
        &RecommendedAppsViewController::uVConnectionDidFailReceive, kTabs[tab].failName));
}

void RecommendedAppsViewController::loadmore() {
    const int tab = Seg_Check_field_;
    tabs_[tab].pages += 1;
    loadTab(tab);
    tabs_[tab].stepped = true;
}

void RecommendedAppsViewController::didReceive(int tab, const kit::Notification& n) {
    TabState& state = tabs_[tab];
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!state.request.answers(n)) return;
    state.request.forget();
    state.pending = false;
    const kit::Dict* reply = successfulReply(
        analyzed,
        [&] {
            takeBackStep(tab);
            showConnectionFailedAlert("");
        },
        [&](const std::string& message) {
            takeBackStep(tab);
            showLocalizedAlert("Error", message, "OK");
        });
    if (reply) {
        const kit::Value& result = (*reply)["result"];
        if (const kit::Array* lists = result["lists"].asArray())
            for (const kit::Value& entry : *lists) {
                auto app = UVAppli::fromReply(entry, kEntryKeys);
                app->setName(entry["name"].stringValue());
                app->setName_real(entry["name"].stringValue());
                app->setPrice(servicePriceText(entry["price"].stringValue(), entry["currency"].stringValue()));
                state.entries.push_back(std::move(app));
            }
        state.dataArrived = true;
        state.moreLoad = false;
        state.stepped = false;
        load_image_field_->setHidden(true);
        state.count = result["count"].intValue();
        state.pages = result["page"].intValue();
        ad_appli_table_field_->reloadData();
    }
    endRequest();
}

void RecommendedAppsViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (!tabs_[tab].request.answers(n)) continue;
        tabs_[tab].request.forget();
        tabs_[tab].pending = false;
        takeBackStep(tab);
        showConnectionFailedAlert("");
        endRequest();
    }
}

// A failed page: the next scroll to the end asks for it again.
void RecommendedAppsViewController::takeBackStep(int tab) {
    TabState& state = tabs_[tab];
    if (state.stepped) state.pages -= 1;
    state.stepped = false;
    state.moreLoad = false;
}

void RecommendedAppsViewController::endRequest() {
    ActivityView_field_->fadeOut();
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

// Rows.

int RecommendedAppsViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    const int tab = Seg_Check_field_;
    const int n = static_cast<int>(tabs_[tab].entries.size());
    _TableCellRow = n == 0 ? 1 : n + (n < total(tab) ? 1 : 0);
    return _TableCellRow;
}

std::shared_ptr<kit::TableViewCell> RecommendedAppsViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    const TabState& state = tabs_[Seg_Check_field_];
    const int n = static_cast<int>(state.entries.size());
    if (n == 0) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel(localized("Not data"), state.dataArrived, _LoadIndicator);
        return cell;
    }
    if (indexPath.row >= n) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    auto cell = LinkIconAdPageCell::create("Cell");
    cell->setAddApp(state.entries[indexPath.row], imageStore, strongSelf<RecommendedAppsViewController>());
    return cell;
}

void RecommendedAppsViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                             kit::IndexPath indexPath) {
    const int tab = Seg_Check_field_;
    TabState& state = tabs_[tab];
    const int n = static_cast<int>(state.entries.size());
    if (indexPath.row < n) {
        auto background = kit::ImageView::create(cell.bounds());
        background->setImage(kit::Image::imageNamed(indexPath.row % 2 ? "list_pink_back.png" : "list_white_back.png"));
        cell.setBackgroundView(background);
    }
    if (indexPath.row != _TableCellRow - 1 || indexPath.row == 1 || n >= total(tab) || state.moreLoad) return;
    state.moreLoad = true;
    kit::performAfterDelay(kLoadMoreDelay, [weak = weakSelf<RecommendedAppsViewController>(), tab] {
        auto self = weak.lock();
        // A tab change meanwhile cancels the step.
        if (self && self->Seg_Check_field_ == tab && self->tabs_[tab].moreLoad) self->loadmore();
    });
}

void RecommendedAppsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                     kit::IndexPath indexPath) {
    const auto& entries = tabs_[Seg_Check_field_].entries;
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(entries.size()))
        if (auto url = kit::URL::parse(entries[indexPath.row]->urlscheme().value_or("")))
            kit::Application::shared().openURL(*url);
    tableView.deselectRowAtIndexPath(indexPath, true);
}
