#pragma once
// The home screen, root of the Top tab: one table showing one of three pages, icons (0),
// wallpapers (1) or stamps (2). Section 0 is the page (icons: the ticker, the special banners, new
// icons, promoted apps, the icon ranking, popular users, home-screen captures, then one row per
// attention menu; wallpapers and stamps: the banners, new items, the ranking and the attention
// menus); section 1 is the page's search entry.
//
// Each page is drawn from its top-contents reply. TavelinAPIManager answers a load from the reply
// cache while that is at most 120 s old (a cached reply is not read for anything but the page);
// otherwise the reply arrives later, and only a fresh reply with "status" 1 is cached and fills
// the page. The fresh icons reply also tells the login state ("token_status" 1: logged in, then the
// News tab's badge is asked), whether the help button shows ("close_mode") and whether a newer
// version exists (one update alert per launch). A failed request shows the error panel, whose
// Reload loads the current page again; a refused reply shows the service's message. Switching
// pages and pulling to refresh load the page again through the same cache.
//
// Ads: in the Japan region the service's ad pages in three web views (links tapped in them go to
// the browser when they are http or https; others are refused), elsewhere three AdMob banners.
// They stop when the screen disappears or the application goes to the background.
#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "core/ui/AdLoadingScreen.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/FirstVisitGuide.h"
#include "core/ui/PullRefreshEnd.h"
#include "core/ui/UVBaseViewController.h"
#include "home/AdcropsAnswerTarget.h"
#include "foundation/NotificationCenter.h"
#include "home/HomeRowTarget.h"
#include "ui/AlertView.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/TableView.h"
#include "ui/TextField.h"

namespace kit {
class ActivityIndicatorView;
class Button;
class Image;
class View;
}  // namespace kit

class ActivityView;
class ContentSearchQuery;
class MainActivityView;
class TopSearchCell;

class FirstViewController final : public UVBaseViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public kit::TextFieldDelegate,
                                  public kit::AlertViewDelegate,
                                  public kit::PullToRefreshHeaderDelegate,
                                  public ImageStoreDelegate,
                                  public HomeRowTarget,
                                  public ErrorAlertHost,
                                  public AdLoadingScreen,
                                  public AdcropsAnswerTarget {
public:
    enum Page { kIconPage = 0, kWallpaperPage = 1, kStampPage = 2 };

    FirstViewController();
    ~FirstViewController() override;
    static std::shared_ptr<FirstViewController> create() { return std::make_shared<FirstViewController>(); }

    // Loading the pages and the News badge.
    void getDataFromServer();
    void getWallpaperDataFromServer();
    void getStampDataFromServer();
    void getNewsCount();
    static std::string getCacheFileName(const std::string& address);  // "%@?locale_id=%d"
    bool isConnected() const;                                          // Wi-Fi or mobile data

    // Answers of TavelinAPIManager: a cached page (inside the load call) or the request's end.
    void cacheLoadSucess(const kit::Dict& reply);
    void wallpaperCacheLoadSucess(const kit::Dict& reply);
    void stampCacheLoadSucess(const kit::Dict& reply);
    void uVConnectionDidReceive(const kit::Notification& n);
    void WallpaperDataDidReceive(const kit::Notification& n);
    void StampDataDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void NewsCountDidReceive(const kit::Notification& n);
    void NewsCountDidFailReceive(const kit::Notification& n);

    // Buttons of the screen's own views.
    void pushIconMenu(kit::Button& sender);
    void pushWPMenu(kit::Button& sender);
    void pushSTMenu(kit::Button& sender);
    void pushReloadButton(kit::Button& sender);
    void pushGuideButton(kit::Button& sender);
    void pushNavigationCloseButton(kit::Button& sender);
    void setEditing(bool editing, bool animated) override;  // the table follows
    void closeKeyboard(kit::Button& sender);
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;

    // What the rows send (HomeRowTarget): their all buttons open the full lists, the items their
    // detail or user pages.
    void ClickCellButton_NewIconList(kit::Button& sender) override;
    void ClickCellButton_WP_NewIconList(kit::Button& sender) override;
    void ClickCellButton_ST_NewIconList(kit::Button& sender) override;
    void ClickCellButton_DLRanking(kit::Button& sender) override;
    void ClickCellButton_WP_DLRanking(kit::Button& sender) override;
    void ClickCellButton_ST_DLRanking(kit::Button& sender) override;
    void ClickCellButton_Attention(kit::Button& sender) override;
    void ClickCellButton_WP_Attention(kit::Button& sender) override;
    void ClickCellButton_ST_Attention(kit::Button& sender) override;
    void ClickCellButton_UserRankIcon(kit::Button& sender) override;
    void ClickCellButton_CPIList(kit::Button& sender) override;
    void ToSetPage(kit::Button& sender) override;
    void ToWPSetPage(kit::Button& sender) override;
    void ToSTSetPage(kit::Button& sender) override;
    void ToUserPage(kit::Button& sender) override;
    void Push_HomeImage(kit::Button& sender) override;

    // Special banners and promoted apps (FirstViewControllerSpecial.cpp): a banner follows its
    // tavelin:// link by the page's commands or opens its web page in the campaign page; a
    // promoted app asks for confirmation (alert tag 2), then looks its tracking link up.
    void ToSpecialPage(kit::Button& sender) override;
    void ToWPSpecialPage(kit::Button& sender) override;
    void ToSTSpecialPage(kit::Button& sender) override;
    void ToAppStore(CPI_IconButton& sender) override;
    void DataLoadSuccess(const std::string& link) override;
    void DataLoadFailed() override;

    // Ad frames.
    void setURLToAdWebView(const std::string& address);
    void setURLToFooterAdWebView(const std::string& address);
    void stopLoadAdView() override;
    void restartLoadAdView() override;

    // State the rows and tests read.
    int segMenuCheck() const { return segMenuCheck_; }
    bool isLogin() const { return isLogin_; }
    bool isDataset(Page page) const { return isDataset_[page]; }
    const std::shared_ptr<TVLTopData>& tvlTopData() const { return tvlTopData_; }
    const std::shared_ptr<TVLTopWPData>& tvlWallpaperTopData() const { return tvlWallpaperTopData_; }
    const std::shared_ptr<TVLTopSTData>& tvlStampTopData() const { return tvlStampTopData_; }
    const std::shared_ptr<ImageStore>& casheImageStore() const { return casheImageStore_; }
    const std::shared_ptr<kit::TableView>& topTableView() const { return topTableView_; }
    const std::shared_ptr<kit::View>& menuView() const { return menuView_; }
    const std::shared_ptr<kit::Button>& helpButton() const { return helpButton_; }
    const std::shared_ptr<kit::View>& notConnectView() const { return NotConnectView_; }
    const std::shared_ptr<kit::View>& loadingCover() const { return LoadView_; }
    const std::shared_ptr<kit::View>& navigationView() const { return guide_.view(); }
    const std::shared_ptr<TopSearchCell>& searchCell() const { return searchCell_; }
    const std::shared_ptr<kit::WebView>& adWebView() const { return AdWebView_; }
    const std::shared_ptr<kit::WebView>& adWebViewCenter() const { return AdWebView_Center_; }
    const std::shared_ptr<kit::WebView>& adWebViewFooter() const { return AdWebView_Footer_; }
    const std::shared_ptr<kit::AdMobBannerView>& topAdView() const { return topAdView_; }
    const std::shared_ptr<kit::AdMobBannerView>& centerAdView() const { return centerAdView_; }
    const std::shared_ptr<kit::AdMobBannerView>& footerAdView() const { return footerAdView_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // kit::TableViewDataSource, kit::TableViewDelegate
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;

    // kit::PullToRefreshHeaderDelegate
    void pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& header) override;
    bool pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& header) override;
    std::optional<kit::Date> pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& header) override;

    // kit::TextFieldDelegate, kit::AlertViewDelegate, kit::WebViewDelegate
    bool textFieldShouldReturn(kit::TextField& field) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

    struct PageSpec;
    static const PageSpec& spec(int page);
    TVLTopPageData& pageRecord(int page) const;

    // Views (FirstViewControllerViews.cpp).
    void buildMenuView();
    void buildCovers();
    void buildAdFrames();
    void setFirstData();
    void selectPageButton(int page);

    // Loading and replies.
    void loadPage(int page);
    void pageFromCache(int page, const kit::Dict& reply);
    void pageDidReceive(int page, const kit::Notification& n);
    void takeLoginState(const kit::Dict& reply);
    void checkNewVersion(const kit::Dict& reply);
    void switchToPage(int page);
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    void keyboardWasShown(const kit::Notification& n);
    void keyboardWillBeHidden(const kit::Notification& n);

    // Rows (FirstViewControllerRows.cpp).
    std::shared_ptr<kit::TableViewCell> iconPageCell(kit::TableView& tableView, int row);
    std::shared_ptr<kit::TableViewCell> wallpaperPageCell(kit::TableView& tableView, int row);
    std::shared_ptr<kit::TableViewCell> stampPageCell(kit::TableView& tableView, int row);
    std::shared_ptr<kit::TableViewCell> searchEntryCell(kit::TableView& tableView, int row);
    double iconPageRowHeight(int row) const;
    int sectionRows() const;
    void placeMiddleAdFrame(kit::TableViewCell& usersRow);

    // Ads (FirstViewControllerAds.cpp).
    void loadAdPage(const std::shared_ptr<kit::WebView>& webView, const std::string& address, double timeout);
    void pointAdsAtPage(int page);

    // Opening screens (FirstViewControllerNavigation.cpp).
    void push(std::shared_ptr<kit::ViewController> screen);
    void openList(int page, const std::function<void(ContentSearchQuery&)>& configure);
    void openAttention(int page, const kit::Button& sender);
    void openDetail(int page, kit::Button& sender);
    void openUserPage(std::int64_t userID, bool ownPageOnlyWhenLoggedIn);

    // Special banners and promoted apps (FirstViewControllerSpecial.cpp).
    void openBanner(int page, const kit::Button& sender);
    static constexpr int kStoreAlertTag = 2;
    void storeAlertClicked(int buttonIndex);

    std::shared_ptr<ActivityView> activityView_;
    std::shared_ptr<MainActivityView> mainActivityView_;
    FirstVisitGuide guide_;
    std::shared_ptr<kit::View> LoadView_;
    std::shared_ptr<kit::View> NotConnectView_;
    std::shared_ptr<kit::PullToRefreshHeader> refreshHeaderView_;
    PullRefreshEnd refreshEnd_;
    std::vector<std::string> listOfSearchItems_;
    std::array<std::vector<std::string>, 3> searchSectionItems_;  // per page: "" and the search title
    std::vector<std::shared_ptr<const kit::Image>> images_;
    std::shared_ptr<TVLTopData> tvlTopData_;
    std::shared_ptr<TVLTopWPData> tvlWallpaperTopData_;
    std::shared_ptr<TVLTopSTData> tvlStampTopData_;
    std::shared_ptr<ImageStore> casheImageStore_;
    std::shared_ptr<TopSearchCell> searchCell_;
    bool isKeyboardShow_ = false;
    bool reloading_ = false;
    bool isLogin_ = false;
    std::array<std::shared_ptr<kit::Button>, 3> menuSegmentedButtons_;
    int segMenuCheck_ = kIconPage;
    std::shared_ptr<kit::View> menuView_;
    int isNotShowCPI_ = 0;
    std::array<bool, 3> isDataset_{};
    // The page whose request is on its way, and one whose answer was dropped while the screen was
    // away, asked again on its return.
    std::optional<int> pageAsked_;
    std::optional<int> pageDropped_;
    std::shared_ptr<kit::View> cellAdView_;
    std::shared_ptr<kit::WebView> AdWebView_;
    std::shared_ptr<kit::WebView> AdWebView_Center_;
    std::shared_ptr<kit::WebView> AdWebView_Footer_;
    std::shared_ptr<kit::ActivityIndicatorView> headerAdIndicator_;
    std::shared_ptr<kit::ActivityIndicatorView> centerAdIndicator_;
    std::shared_ptr<kit::ActivityIndicatorView> footerAdIndicator_;
    std::shared_ptr<kit::AdMobBannerView> topAdView_;
    std::shared_ptr<kit::AdMobBannerView> centerAdView_;
    std::shared_ptr<kit::AdMobBannerView> footerAdView_;
    std::shared_ptr<kit::Button> helpButton_;
    std::shared_ptr<kit::TableView> topTableView_;
    bool initialized_ = false;
    std::string _cpi_store_id;
    std::string _cpi_appstore_url;
    std::string _cpi_campain_id;
};
