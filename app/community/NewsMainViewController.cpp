// The News tab's life, its list, badge and mark-all-read requests, list switches and pulls.
#include "community/NewsMainViewController.h"
#include "core/MypageReload.h"

#include "core/AdWebPage.h"
#include "core/ActionRequest.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/NewsBadge.h"
#include "core/UVConnection.h"
#include "core/UVNews.h"
#include "core/ui/AbroadAdBanner.h"
#include "services/Analytics.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/NavigationItem.h"

namespace {

// The list and its loading overlay start below this 40-point strip holding the two list buttons.
constexpr double kMenuHeight = 40;
// Indexed by now_mode_, so kNotices (0) sends "news" and kUserActions (1) sends "user_action".
constexpr const char* kModeNames[] = {"news", "user_action"};
// uVConnectionDidFailReceive compares a failure's name with this to tell a mark-all-read failure
// from a list failure.
constexpr const char* kReadAllFailName = "NewsAllLoadDidReceivesError";

}  // namespace

NewsMainViewController::NewsMainViewController() : ListScreen(kRefreshDoneDelay) { setTitle(localized("News")); }

// The delegate is cleared before stopping, so a stopped or late load cannot call back into the
// controller being destroyed.
NewsMainViewController::~NewsMainViewController() {
    if (Ad_webView_) {
        Ad_webView_->setDelegate({});
        if (Ad_webView_->isLoading()) Ad_webView_->stopLoading();
    }
}

// Life.

void NewsMainViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    const auto self = strongSelf<NewsMainViewController>();
    for (int mode : {kNotices, kUserActions}) {
        // x = mode × 160 + 2 puts notices at 2–158 and user actions at 162–318, each 156 wide.
        auto button = kit::Button::create(kit::ButtonType::Custom, kit::Rect(mode * 160 + 2, 5, 156, 30));
        button->setBackgroundImage(kit::Image::imageNamed("newspage_tab.png"), kit::ControlStateNormal);
        button->setBackgroundImage(kit::Image::imageNamed("newspage_tab_on.png"), kit::ControlStateSelected);
        button->addTarget(
            self,
            mode == kNotices ? &NewsMainViewController::pushNewsButton : &NewsMainViewController::pushUserActionButton,
            kit::ControlEventTouchUpInside);
        root->addSubview(button);
        // The array is indexed by mode, which switchTo and viewDidLoad rely on when selecting.
        menuButtons_[static_cast<std::size_t>(mode)] = std::move(button);
    }
    // The list's height is the view's height minus the 40-point menu and the ad holder at the
    // foot.
    const kit::Rect list(0, kMenuHeight, bounds.width(), bounds.height() - kMenuHeight - AbroadAdBanner::kHolderHeight);
    News_Table_ = kit::TableView::create(list);
    News_Table_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    News_Table_->setRowHeight(64);
    root->addSubview(News_Table_);
    const kit::Rect ad(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight);
    Ad_View_ = kit::View::create(ad);
    Ad_View_->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    root->addSubview(Ad_View_);
    Ad_webView_ = kit::WebView::create(ad);
    Ad_webView_->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    Ad_webView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(Ad_webView_);
    // This dimming overlay covers the list's frame; it shows during a pull refresh and hides in
    // doneLoadingTableViewData.
    LoadVIew_ = kit::View::create(list);
    LoadVIew_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.4));
    root->addSubview(LoadVIew_);
    LoadImage_ = kit::ImageView::create(kit::Rect(bounds.width() / 2 - 50, bounds.height() / 2 - 50, 100, 100));
    LoadImage_->setImage(kit::Image::imageNamed("loading_back.png"));
    root->addSubview(LoadImage_);
    loadIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    loadIndicator_->setCenter({bounds.width() / 2, bounds.height() / 2});
    loadIndicator_->setHidden(true);
    root->addSubview(loadIndicator_);
}

// The table's data source and delegate are set before both lists restart and the first request
// goes. Because isLoad_ is false at that point, that request shows the spinner.
void NewsMainViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("News"));
    ad_.makeAtLoad(*this, *Ad_webView_, *Ad_View_);
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    LoadVIew_->setHidden(true);
    LoadImage_->setHidden(true);
    News_Table_->setDataSource(weakSelf<kit::TableViewDataSource>());
    News_Table_->setDelegate(weakSelf<kit::TableViewDelegate>());
    installRefreshHeader(News_Table_);
    // Both lists go back to their first page and empty state, not only the shown one.
    for (auto& list : lists_) list.restart();
    isLoad_ = false;
    now_mode_ = kNotices;
    menuButtons_[kNotices]->setSelected(true);
    const char* titles[] = {"Notice", "User Action?"};
    for (std::size_t i = 0; i < menuButtons_.size(); ++i) {
        menuButtons_[i]->setTitle(localized(titles[i]), kit::ControlStateNormal);
        menuButtons_[i]->setTitle(localized(titles[i]), kit::ControlStateSelected);
    }
    navigationItem().setRightBarButtonItem(
        kit::BarButtonItem::create(localized("Mark all as read"), kit::BarButtonItemStyle::Plain,
                                   strongSelf<NewsMainViewController>(), &NewsMainViewController::PushReadAllButton));
    getDatafromServer();
}

// The tab badge is requested on every appearance. listRequest_ asks for the list again only if its
// reply was lost after screenLeft.
void NewsMainViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearAsList(*News_Table_, animated);
    getNewsCount();
    if (listRequest_.resendOnReturn()) getDatafromServer();
    UVBaseViewController::viewWillAppear(animated);
}

void NewsMainViewController::viewDidAppear(bool animated) {
    kit::Analytics::tagScreen("ニュース");
    UVBaseViewController::viewDidAppear(animated);
}

void NewsMainViewController::viewWillDisappear(bool animated) {
    // This pairs with resendOnReturn in viewWillAppear, marking that later list replies arrive
    // while the screen is away.
    listRequest_.screenLeft();
    ListScreen::viewWillDisappear(animated);
}

void NewsMainViewController::stopLoadAdView() { ad_.stop(*this); }

void NewsMainViewController::restartLoadAdView() { ad_.restart(*this, *Ad_View_); }

bool NewsMainViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/,
                                                               const kit::URLRequest& request,
                                                               kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}

// The lists.

void NewsMainViewController::getDatafromServer() {
    // Recorded so the error panel's Reload repeats a list request rather than mark-all-read.
    nowSendAPI_ = Request::List;
    // The spinner shows only for a first page. Both loadmore and an accepted reply set isLoad_
    // true, so later pages load without it.
    if (!isLoad_) {
        loadIndicator_->setHidden(false);
        loadIndicator_->startAnimating();
    }
    // For the second page of user actions the parameters are {"page": "2", "mode": "user_action"}.
    // sent() records this request as the latest one.
    listRequest_.sent(UVConnection::instance().sendRequest<NewsMainViewController>(
        AppSettings::shared().apiURL("/news/lists"),
        kit::Dict{{"page", std::to_string(shown().page)}, {"mode", kModeNames[now_mode_]}},
        strongSelf<NewsMainViewController>(), &NewsMainViewController::uVConnectionDidReceivesData,
        "uVConnectionDidReceivesData", &NewsMainViewController::uVConnectionDidFailReceive,
        "uVConnectionDidReceivesError"));
}

// mode is the list whose row triggered the load. If the user has switched lists since, the request
// is dropped.
void NewsMainViewController::loadmore(int mode) {
    if (mode != now_mode_) return;
    // When nextPage reports no further page, nothing is sent.
    if (!shown().nextPage()) return;
    isLoad_ = true;
    getDatafromServer();
}

void NewsMainViewController::uVConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // take drops a reply that does not answer the latest list request, such as one from before a
    // list switch; such a reply leaves the spinner alone.
    if (!listRequest_.take(n)) return;
    if (auto result = acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); })) {
        auto& list = shown();
        // The reply's "lists" records are appended to the shown list, and "count" becomes its
        // total.
        list.appendPage((*result)["lists"], (*result)["count"].integerValue(), UVNews::fromReply);
        isLoad_ = true;
        markMypageStale();
        News_Table_->reloadData();
    }
    // The spinner and loading image go whether or not the reply was accepted.
    hideLoadIndicator();
    LoadImage_->setHidden(true);
}

void NewsMainViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    // A mark-all-read failure is not a list request, so it skips take and leaves the loading image
    // as it is.
    if (n.name != kReadAllFailName) {
        if (!listRequest_.take(n)) return;
        LoadImage_->setHidden(true);
    }
    uVConnectionDidReceivesError();
}

void NewsMainViewController::uVConnectionDidReceivesError() {
    // An empty description is passed, so the panel shows only the connection-failed mode.
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
    hideLoadIndicator();
}

void NewsMainViewController::hideLoadIndicator() {
    loadIndicator_->stopAnimating();
    loadIndicator_->setHidden(true);
}

void NewsMainViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    hideErrorPanel();
    // Repeats whichever kind of request nowSendAPI_ last recorded.
    if (nowSendAPI_ == Request::ReadAll)
        sendReadAll();
    else
        getDatafromServer();
}

void NewsMainViewController::pushNewsButton(kit::Button& /*sender*/) { switchTo(kNotices); }

void NewsMainViewController::pushUserActionButton(kit::Button& /*sender*/) { switchTo(kUserActions); }

void NewsMainViewController::switchTo(int mode) {
    // The selection is updated before the same-mode check, so tapping the current list keeps its
    // button selected without refetching.
    for (std::size_t i = 0; i < menuButtons_.size(); ++i) menuButtons_[i]->setSelected(static_cast<int>(i) == mode);
    if (mode == now_mode_) return;
    // cancelMore keeps a pending next-page load of the old list from firing after the switch.
    listRequest_.cancelMore();
    now_mode_ = mode;
    shown().restart();
    isLoad_ = false;
    // Resetting isLoad_ makes getDatafromServer show the spinner. reloadData shows the emptied
    // list while its first page loads.
    LoadImage_->setHidden(false);
    News_Table_->reloadData();
    getDatafromServer();
}

void NewsMainViewController::reloadTableViewDataSource() {
    // A pull refresh restarts only the shown list, requests the badge again and sets reloading_
    // for ListScreen's refresh header.
    listRequest_.cancelMore();
    isLoad_ = false;
    shown().restart();
    News_Table_->reloadData();
    getDatafromServer();
    getNewsCount();
    LoadVIew_->setHidden(false);
    reloading_ = true;
}

void NewsMainViewController::doneLoadingTableViewData() {
    LoadVIew_->setHidden(true);
    ListScreen::doneLoadingTableViewData();
}

// The badge and "Mark all as read".

void NewsMainViewController::getNewsCount() { sendNewsCountRequest(strongSelf<NewsMainViewController>()); }

void NewsMainViewController::NewsCountDidReceive(const kit::Notification& n) { showNewsCount(n, tabBarController()); }

// A failed badge request leaves the badge as it was.
void NewsMainViewController::NewsCountDidFailReceive(const kit::Notification& /*n*/) {}

void NewsMainViewController::PushReadAllButton(kit::BarButtonItem& /*sender*/) { sendReadAll(); }

void NewsMainViewController::sendReadAll() {
    nowSendAPI_ = Request::ReadAll;
    // Unlike a list request, mark-all-read always shows the spinner.
    loadIndicator_->setHidden(false);
    loadIndicator_->startAnimating();
    const auto self = strongSelf<NewsMainViewController>();
    ActionRequest::send("/news/allread", {}, "NewsAllLoadDidReceive",
                        ActionRequest::toScreen(self, &NewsMainViewController::NewsAllLoadDidReceive), kReadAllFailName,
                        ActionRequest::toScreen(self, &NewsMainViewController::uVConnectionDidFailReceive));
}

// This reply is not filtered by listRequest_, so it applies even when it arrives while the screen
// is away.
void NewsMainViewController::NewsAllLoadDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (acceptedResult(analyzed, [this] { uVConnectionDidReceivesError(); })) {
        setNewsBadge(tabBarController(), 0);
        // Every record in both lists is marked read, so reloadData swaps each row to the read
        // background.
        for (auto& list : lists_)
            for (const auto& news : list.records)
                if (news->is_read() == 0) news->setIs_read(1);
        News_Table_->reloadData();
    }
    hideLoadIndicator();
}
