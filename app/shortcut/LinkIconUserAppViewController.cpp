/*
 * Lists the installed apps that a shortcut can open, twelve at a time, and sends a tapped app to
 * the set page. On load it shows the found apps kept by FoundAppsCache when the cache has a date;
 * otherwise it downloads the list from "/apply/search" behind a progress panel, keeps that list,
 * scans it for installed apps, then shows and caches the result. The Update choices either rescan
 * the kept list on a worker or download it again. Each scan carries a generation number, and
 * endScan raises it, so a stopped or replaced scan can no longer change the screen.
 */
#include "shortcut/LinkIconUserAppViewController.h"

#include <algorithm>

#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyMessage.h"
#include "core/UVAppli.h"
#include "core/UVConnection.h"
#include "core/ui/BaseViewController.h"
#include "core/ui/CenterButton.h"
#include "core/ui/IconListDetailCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "services/Analytics.h"
#include "shortcut/FoundAppsCache.h"
#include "shortcut/LinkIconBannerCell.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "shortcut/RecommendedAppsList.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressView.h"

namespace {

// Apps are added to the shown list twelve at a time. Twelve is a multiple of the four icons per
// grid row, so every page except the last fills whole rows.
constexpr int kPageSize = 12;
constexpr double kBannerHeight = 78;
// Height of each grid row of up to four app icons, and also of the empty-list row and the
// load-more row.
constexpr double kGridHeight = 98;
// Seconds between the last row appearing and loadmore adding the next page.
constexpr double kLoadMoreDelay = 1.0;
// User-defaults flag set when the app-choice guide is closed with either OK or Cancel; while it is
// set, a tap on an app goes straight to the set page.
constexpr const char* kGuideReadKey = "FirstUserIconCheckRead";

// Progress-bar tints are applied only when the system version reads 5.0 or higher; both
// showProgress and the download reply check this.
bool tintsProgress() { return kit::Value(kit::Device::current().systemVersion).doubleValue() >= 5.0; }

// Turns the tab menu on or off through the app delegate, and does nothing when there is no shared
// delegate. Tabs are off while the progress panel is up.
void enableTabs(bool enable) {
    if (auto app = AppDelegate::shared()) app->NotConnectTabMenu(enable);
}

// A translucent dark panel laid over root; the progress panel and the app-choice guide are both
// built with it.
std::shared_ptr<kit::View> panel(kit::View& root, kit::Rect frame) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::white(0, 0.8));
    root.addSubview(view);
    return view;
}

// A rounded button with a localized title that sends action to target on touch-up-inside.
template <class T, class A>
std::shared_ptr<kit::Button> panelButton(kit::View& panel, kit::Rect frame, const std::string& title,
                                         const std::shared_ptr<T>& target, A action) {
    auto button = kit::Button::create(kit::ButtonType::RoundedRect, frame);
    button->setTitle(localized(title));
    button->addTarget(target, action, kit::ControlEventTouchUpInside);
    panel.addSubview(button);
    return button;
}

// Zero lines lets the white, centered label wrap to as many lines as its text needs.
std::shared_ptr<kit::Label> panelLabel(kit::View& panel, kit::Rect frame, const std::string& text) {
    auto label = kit::Label::create(frame, localized(text));
    label->setTextColor(kit::Color::white());
    label->setBackgroundColor(kit::Color::clear());
    label->setNumberOfLines(0);
    label->setTextAlignment(kit::TextAlignment::Center);
    panel.addSubview(label);
    return label;
}

}  // namespace

// Every overlay is built here, and viewDidLoad hides them before the first load starts.
void LinkIconUserAppViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    root->setBackgroundColor(kit::Color::white());  // under a list shorter than the screen
    const kit::Rect bounds = root->bounds();
    // Strong self is the action target of every panel and guide button below.
    const auto self = strongSelf<LinkIconUserAppViewController>();
    using Screen = LinkIconUserAppViewController;

    // The list follows the height the navigation gives the screen; the spinner stays in its middle.
    icon_table_ = kit::TableView::create(bounds);
    icon_table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(icon_table_);
    _loadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // This spinner shows while the cached found apps are read; it is hidden once a grid row is
    // drawn.
    _loadIndicator->setCenter({bounds.width() / 2, bounds.height() / 2});
    _loadIndicator->setAutoresizingMask(kit::AutoresizingFlexibleMargins);
    root->addSubview(_loadIndicator);

    // The progress panel holds a label, a bar, a spinner and Cancel; downloadList hands the bar
    // and the label to the connection so it can update them.
    Progress_View_field_ = panel(*root, kit::Rect(20, 120, 280, 160));
    load_label_field_ = panelLabel(*Progress_View_field_, kit::Rect(10, 10, 260, 40), "Reading application now.");
    Progress_bar_field_ = kit::ProgressView::create(kit::ProgressViewStyle::Default);
    Progress_bar_field_->setFrame(kit::Rect(20, 60, 240, 10));
    Progress_View_field_->addSubview(Progress_bar_field_);
    Indicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    Indicator_->setCenter({140, 90});
    Progress_View_field_->addSubview(Indicator_);
    panelButton(*Progress_View_field_, kit::Rect(90, 112, 100, 36), "Cancel", self, &Screen::pushCancelButton);

    // The one-time guide shown before the first app is chosen.
    Navigation_View_field_ = panel(*root, kit::Rect(20, 100, 280, 200));
    panelLabel(*Navigation_View_field_, kit::Rect(10, 10, 260, 120),
               "Choose the application that the shortcut opens.");
    NavOK_Button_ = panelButton(*Navigation_View_field_, kit::Rect(30, 150, 100, 36), "OK", self, &Screen::pushNavOK);
    panelButton(*Navigation_View_field_, kit::Rect(150, 150, 100, 36), "Cancel", self, &Screen::pushNavCancel);

    // The update choices, closed as every guide is.
    root->addSubview(update_.make(bounds, "", localized("Update"), self, &Screen::pushUpdateViewClose,
                                  FirstVisitGuide::Readers::Everyone));
    // The two update choices: rescan the kept list, or download the list again.
    update_.addButton(localized("Search installed applications again"), self, &Screen::pushUpdateButton);
    update_.addButton(localized("Download the list again"), self, &Screen::pushRecollateButton);
}

void LinkIconUserAppViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    _moreIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    // imageStore's connections are cancelled on disappear; _casheImageStore is handed to every
    // grid cell and cleared on disappear and on a memory warning.
    imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    _casheImageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    _isLoadingData = false;
    Navigation_View_field_->setHidden(true);
    update_.close();
    Progress_View_field_->setHidden(true);
    _loadIndicator->setHidden(true);
    setTitle(localized("List of application"));
    ch_page_ = 1;
    bar_btn_field_ = kit::BarButtonItem::create(localized("Update"), kit::BarButtonItemStyle::Plain,
                                                strongSelf<LinkIconUserAppViewController>(),
                                                &LinkIconUserAppViewController::showAlert);
    // Update stays off until a list is shown or a load ends, so its choices can't start a second
    // load over a running one.
    bar_btn_field_->setEnabled(false);
    navigationItem().setRightBarButtonItem(bar_btn_field_);
    icon_table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    icon_table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    getDatafromServer();
}

void LinkIconUserAppViewController::viewWillAppear(bool animated) {
    // Clears the selection left from a previous push before the list is redrawn.
    if (auto selected = icon_table_->indexPathForSelectedRow()) icon_table_->deselectRowAtIndexPath(*selected, animated);
    icon_table_->reloadData();
    appearOffPostTab();
    UVBaseViewController::viewWillAppear(animated);
}

void LinkIconUserAppViewController::viewDidAppear(bool animated) {
    UVBaseViewController::viewDidAppear(animated);
    icon_table_->flashScrollIndicators();
    icon_table_->reloadData();
}

void LinkIconUserAppViewController::viewWillDisappear(bool animated) {
    imageStore->cancelAllConnections();
    _casheImageStore->clearAllImages();
    // Turns the tabs back on, since the progress panel may have turned them off.
    enableTabs(true);
    // A running download is stopped, and its cancel callback resets the loading flag.
    if (_isLoadingData)
        UVConnection::instance().stop<LinkIconUserAppViewController>(
            AppSettings::shared().apiURL("/apply/search"), std::nullopt, strongSelf<LinkIconUserAppViewController>(),
            &LinkIconUserAppViewController::uVConnectionDidCancelReceive, "uVConnectionDidCancelReceive");
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    UVBaseViewController::viewWillDisappear(animated);
}

void LinkIconUserAppViewController::didReceiveMemoryWarning() {
    if (imageStore) imageStore->clearAllImages();
    if (_casheImageStore) _casheImageStore->clearAllImages();
    UVBaseViewController::didReceiveMemoryWarning();
}

// Starting.

void LinkIconUserAppViewController::getDatafromServer() {
    // The empty-list cell reads isLoad_; it stays false until showFirstPage runs.
    isLoad_ = false;
    // endScan comes first so any running scan stops and its result is dropped before the lists are
    // cleared.
    endScan();
    ListOfAllDatas.clear();
    ListOfAllUserApps_.clear();
    ListOfUserApps_.clear();
    // With a dated cache no request is made. A failed load gives an empty Dict, so the empty-list
    // row appears.
    if (FoundAppsCache::hasDate()) {
        _loadIndicator->setHidden(false);
        _loadIndicator->startAnimating();
        setUserAppsToTableFromDictionary(FoundAppsCache::load().value_or(kit::Dict()));
        return;
    }
    downloadList();
}

void LinkIconUserAppViewController::downloadList() {
    _isLoadingData = true;
    // Untinted here; pushRecollateButton has already tinted the bar before it calls this.
    showProgress(false);
    UVConnection::instance().sendRequestWithProgressBar<LinkIconUserAppViewController>(
        AppSettings::shared().apiURL("/apply/search"), std::nullopt, strongSelf<LinkIconUserAppViewController>(),
        &LinkIconUserAppViewController::uVConnectionDidReceive, "uVConnectionDidReceivesData",
        &LinkIconUserAppViewController::uVConnectionDidFailReceive, "uVConnectionDidReceivesError",
        &LinkIconUserAppViewController::uVConnectionDidCancelReceive, "uVConnectionDidCancelReceive",
        Progress_bar_field_, load_label_field_);
}

// The tint is only ever set, never cleared, so the later showProgress(false) inside downloadList
// keeps the tint from pushRecollateButton.
void LinkIconUserAppViewController::showProgress(bool tinted) {
    Progress_View_field_->setHidden(false);
    Progress_bar_field_->setProgress(0);
    Indicator_->startAnimating();
    if (tinted && tintsProgress()) Progress_bar_field_->setProgressTintColor(kit::Color::rgb255(250, 128, 114));
    load_label_field_->setText(localized("Reading application now."));
    enableTabs(false);
    bar_btn_field_->setEnabled(false);
}

// Undoes showProgress; the cancel and error-message paths end here.
void LinkIconUserAppViewController::endBusy() {
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    Progress_View_field_->setHidden(true);
    enableTabs(true);
    bar_btn_field_->setEnabled(true);
}

void LinkIconUserAppViewController::setUserAppsToTableFromDictionary(const kit::Dict& found) {
    ListOfAllUserApps_ = FoundAppsCache::appsFromDictionary(found);
    showFirstPage();
}

// For example, 30 found apps give all_scheme_count_field_ 30 and 12 shown; later pages come from
// loadmore.
void LinkIconUserAppViewController::showFirstPage() {
    all_scheme_count_field_ = static_cast<int>(ListOfAllUserApps_.size());
    const auto shown = std::min<std::size_t>(ListOfAllUserApps_.size(), kPageSize);
    ListOfUserApps_.assign(ListOfAllUserApps_.begin(), ListOfAllUserApps_.begin() + static_cast<long>(shown));
    ch_page_ = 1;
    isLoad_ = true;
    icon_table_->reloadData();
    bar_btn_field_->setEnabled(true);
}

// The download.

void LinkIconUserAppViewController::uVConnectionDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [&] { uVConnectionDidReceivesError(""); },
        [&](const std::string& message) {
            _isLoadingData = false;
            showLocalizedAlert("Error", message, "OK");
            endBusy();
        });
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
    // A null reply has already been handled by one of the callbacks above.
    if (!reply) return;
    // The bar is tinted again for the scan that follows.
    if (tintsProgress()) Progress_bar_field_->setProgressTintColor(kit::Color::rgb255(65, 105, 225));
    const kit::Value& result = (*reply)["result"];
    // The raw list is kept before scanning so pushUpdateButton can rescan it without a download.
    FoundAppsCache::storeList(result);
    checkInstalledApps(result);
}

void LinkIconUserAppViewController::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError("");
}

// Ends the download state much as endBusy does, but the alert carries the failure description.
void LinkIconUserAppViewController::uVConnectionDidReceivesError(const std::string& description) {
    _isLoadingData = false;
    showConnectionFailedAlert(description);
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
    Progress_View_field_->setHidden(true);
    bar_btn_field_->setEnabled(true);
    enableTabs(true);
}

void LinkIconUserAppViewController::uVConnectionDidCancelReceive(const kit::Notification& /*n*/) {
    _isLoadingData = false;
    endBusy();
}

// The scan.

void LinkIconUserAppViewController::checkInstalledApps(const kit::Value& result) {
    load_label_field_->setText(localized("Reading application now."));
    _isLoadingData = false;
    // ListOfAllDatas keeps the scan input, read from the "lists" entry of the result.
    ListOfAllDatas = scanAppsFromLists(result["lists"]);
    endScan();
    scanning_ = true;
    const auto bar = Progress_bar_field_;
    // This scan runs inline on the calling thread with no goesOn check, and it sets the bar
    // directly.
    const InstalledAppScan scan{nullptr, [bar](double progress) { bar->setProgress(progress); }};
    if (const auto found = scan.run(ListOfAllDatas)) publish(*found);
}

void LinkIconUserAppViewController::scanOnWorker(std::vector<ScanApp> apps) {
    endScan();
    scanning_ = true;
    // The generation and the shared atomic are captured by value, so the worker never reads
    // members of this screen.
    const int generation = scanGeneration_;
    const auto live = liveGeneration_;
    const std::weak_ptr<LinkIconUserAppViewController> weak = weakSelf<LinkIconUserAppViewController>();
    InstalledAppScan scan;
    // Once any endScan raises the live generation, goesOn turns false for this scan.
    scan.goesOn = [live, generation] { return live->load() == generation; };
    // last starts at -1 so the first report always gets through; repeated values post nothing.
    scan.progress = [weak, generation, last = -1.0](double progress) mutable {
        if (progress == last) return;  // one step per app is enough for the bar
        last = progress;
        // The bar moves only if the screen still exists, this is still the current scan, and
        // scanning hasn't ended.
        kit::RunLoop::main().post([weak, generation, progress] {
            auto self = weak.lock();
            if (self && self->scanGeneration_ == generation && self->scanning_)
                self->Progress_bar_field_->setProgress(progress);
        });
    };
    kit::runInBackground([scan = std::move(scan), apps = std::move(apps)] { return scan.run(apps); },
                         [weak, generation](std::optional<std::vector<FoundApp>> found) {
                             auto self = weak.lock();
                             // Results of a cancelled, replaced or failed scan, or of a closed
                             // screen, are dropped.
                             if (!self || !found || self->scanGeneration_ != generation || !self->scanning_) return;
                             self->publish(*found);
                         });
}

// Turns each found entry into a UVAppli, shows the first page, and caches the found apps so the
// next load can skip the network.
void LinkIconUserAppViewController::publish(const std::vector<FoundApp>& found) {
    scanning_ = false;
    ListOfAllUserApps_.clear();
    for (const FoundApp& entry : found) {
        auto app = std::make_shared<UVAppli>();
        app->setAppli_id(entry.id);
        app->setName(entry.name);
        app->setImage(entry.image);
        app->setUrlscheme(entry.scheme);
        ListOfAllUserApps_.push_back(std::move(app));
    }
    showFirstPage();
    Progress_View_field_->setHidden(true);
    enableTabs(true);
    FoundAppsCache::store(foundAppsDictionary(found));
}

// Raising the generation and storing it where workers read it makes every older scan's goesOn
// false and its callbacks no-ops.
void LinkIconUserAppViewController::endScan() {
    scanning_ = false;
    ++scanGeneration_;
    liveGeneration_->store(scanGeneration_);
}

// Updating and cancelling.

void LinkIconUserAppViewController::showAlert(kit::BarButtonItem& /*sender*/) { update_.show(); }

void LinkIconUserAppViewController::pushUpdateViewClose(kit::Button& /*sender*/) { update_.close(); }

// Rescans the kept download on a worker, leaving the bar untinted.
void LinkIconUserAppViewController::pushUpdateButton(kit::Button& sender) {
    const auto list = FoundAppsCache::loadList();
    // With no kept list there is nothing to scan, so this falls back to downloading again.
    if (!list) {
        // Nothing kept to scan: the stored found apps stay until a download replaces them.
        pushRecollateButton(sender);
        return;
    }
    update_.close();
    ListOfAllDatas.clear();
    ListOfAllUserApps_.clear();
    ListOfUserApps_.clear();
    showProgress(false);
    scanOnWorker(scanAppsFromLists((*list)["lists"]));
}

void LinkIconUserAppViewController::pushRecollateButton(kit::Button& /*sender*/) {
    update_.close();
    // Any running scan is stopped before its lists are cleared and a new download begins.
    endScan();
    ListOfAllDatas.clear();
    ListOfAllUserApps_.clear();
    ListOfUserApps_.clear();
    _isLoadingData = true;
    showProgress(true);
    downloadList();
}

void LinkIconUserAppViewController::pushCancelButton(kit::Button& /*sender*/) {
    // During a download, the stop request leads to uVConnectionDidCancelReceive, which ends the
    // busy state.
    if (_isLoadingData) {
        UVConnection::instance().stop<LinkIconUserAppViewController>(
            AppSettings::shared().apiURL("/apply/search"), std::nullopt, strongSelf<LinkIconUserAppViewController>(),
            &LinkIconUserAppViewController::uVConnectionDidCancelReceive, "uVConnectionDidCancelReceive");
        return;
    }
    // Nothing is running, so there is nothing to cancel.
    if (!scanning_) return;
    endScan();
    endBusy();
    // After a cancelled scan, the cached apps are shown if dated; otherwise the list is downloaded
    // again.
    getDatafromServer();
}

// Taps.

void LinkIconUserAppViewController::ToSetPage(kit::Button& sender) {
    // Tags outside the shown list are ignored.
    if (sender.tag() < 0 || sender.tag() >= static_cast<int>(ListOfUserApps_.size())) return;
    if (kit::UserDefaults::standard().boolForKey(kGuideReadKey)) {
        pushConfirmation();
        return;
    }
    // The tapped app's tag is stored on the OK button, and pushNavOK hands that button to
    // pushNavCancel.
    NavOK_Button_->setTag(sender.tag());
    Navigation_View_field_->setHidden(false);
}

void LinkIconUserAppViewController::pushNavOK(kit::Button& /*sender*/) {
    // OK also marks the guide as read, so it appears only once whichever button closes it.
    pushNavCancel(*NavOK_Button_);
    pushConfirmation();
}

void LinkIconUserAppViewController::pushNavCancel(kit::Button& /*sender*/) {
    Navigation_View_field_->setHidden(true);
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, kGuideReadKey);
    defaults.synchronize();
}

// The confirmation page gets no link data: what it is given for an app is not settled.
void LinkIconUserAppViewController::pushConfirmation() {
    if (auto navigation = navigationController())
        navigation->pushViewController(LinkIconSetPageViewController::create(), true);
}

void LinkIconUserAppViewController::ToAd(kit::Button& /*sender*/) {
    // Logs an analytics event, then opens the recommended apps list.
    kit::Analytics::tagEvent("特集枠_TOP");
    if (auto navigation = navigationController()) navigation->pushViewController(makeRecommendedAppsList(), true);
}

// Rows: the banner, then the grid of the apps shown (or the empty-list row), then the load-more row.

int LinkIconUserAppViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // Rows are the banner, then n/4 full rows, then one more row if there is a partial row or more
    // to load. For example, 12 shown of 30 gives 1+3+1 = 5 rows, the last being load-more; 10 of
    // 10 gives 1+2+1 = 4.
    const int n = static_cast<int>(ListOfUserApps_.size());
    if (n == 0)
        _TableCellRow = 2;
    else
        _TableCellRow = 1 + n / 4 + ((n % 4 != 0 || n < all_scheme_count_field_) ? 1 : 0);
    // The count is kept in _TableCellRow so tableViewWillDisplayCell can tell when the last row
    // appears.
    return _TableCellRow;
}

double LinkIconUserAppViewController::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                       kit::IndexPath indexPath) {
    return indexPath.row == 0 ? kBannerHeight : kGridHeight;
}

std::shared_ptr<kit::TableViewCell> LinkIconUserAppViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    if (indexPath.row == 0) {
        // The button target is added only to a newly made banner, so a reused banner doesn't
        // collect a second target.
        auto banner = std::dynamic_pointer_cast<LinkIconBannerCell>(tableView.dequeueReusableCellWithIdentifier("BANNER"));
        if (!banner) {
            banner = LinkIconBannerCell::create("BANNER");
            banner->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            banner->banner_button()->addTarget(strongSelf<LinkIconUserAppViewController>(),
                                               &LinkIconUserAppViewController::ToAd, kit::ControlEventTouchUpInside);
        }
        return banner;
    }
    const int n = static_cast<int>(ListOfUserApps_.size());
    if (n == 0) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        // The cell is given isLoad_ and the spinner along with the no-apps text.
        cell->setTextToLabel(localized("No applicatin is installed which you can create shortcut."), isLoad_,
                             _loadIndicator);
        return cell;
    }
    // Once any grid row is drawn the list is loaded, so the first-load spinner is hidden.
    _loadIndicator->stopAnimating();
    _loadIndicator->setHidden(true);
    // Row r starts at app 4(r-1). With 12 shown, row 4 starts at 12, past the end, so it becomes
    // the load-more row.
    const int first = 4 * (indexPath.row - 1);
    if (first >= n) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    auto cell = IconListDetailCell::create("CELL");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The last grid row can hold fewer than four apps; the cell also gets the index of its first
    // app in the shown list.
    const auto end = ListOfUserApps_.begin() + std::min(first + 4, n);
    cell->setUserAppArray({ListOfUserApps_.begin() + first, end}, first, _casheImageStore,
                          strongSelf<LinkIconUserAppViewController>());
    return cell;
}

void LinkIconUserAppViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                                             kit::IndexPath indexPath) {
    const int n = static_cast<int>(ListOfUserApps_.size());
    // A load is started only when the last row appears, that row isn't row 1, more apps remain,
    // and no load is already pending.
    if (indexPath.row != _TableCellRow - 1 || indexPath.row == 1 || n >= all_scheme_count_field_ || _isMoreLoad)
        return;
    _isMoreLoad = true;
    // The weak pointer lets a closed screen skip the delayed load.
    kit::performAfterDelay(kLoadMoreDelay, [weak = weakSelf<LinkIconUserAppViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

void LinkIconUserAppViewController::loadmore() {
    ch_page_ += 1;
    // Both ends are clamped to the full list. For example, with 30 apps page 2 adds 12 to 24 and
    // page 3 adds 24 to 30; any later page adds nothing.
    const auto from = std::min<std::size_t>(ListOfAllUserApps_.size(), static_cast<std::size_t>(kPageSize * (ch_page_ - 1)));
    const auto to = std::min<std::size_t>(ListOfAllUserApps_.size(), static_cast<std::size_t>(kPageSize * ch_page_));
    ListOfUserApps_.insert(ListOfUserApps_.end(), ListOfAllUserApps_.begin() + static_cast<long>(from),
                           ListOfAllUserApps_.begin() + static_cast<long>(to));
    // Clearing the flag lets the next last-row appearance schedule another page.
    _isMoreLoad = false;
    icon_table_->reloadData();
}
