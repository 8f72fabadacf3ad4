#pragma once
// What another user's page and the own page share. A table of six sections (the header row, the
// introduction and web-address rows, the captures, the newest posted icons, wallpapers and stamps)
// filled by the user pages' fill rules; the page load "/user/detail" and its reply, of which only
// the answer to the latest load fills the page; capture likes; the ads by region (in Japan the
// service's "mypage.html" in the capture row and "mypage_footer.html" as the table's footer, else
// the AdMob banner in the capture row); the first-visit guide; pull to refresh, closed 2.0 s after
// it starts; the error panel, whose Reload repeats the request `_nowSendAPI` names (the page load
// or one of the page's own); the web-address confirmation (only http and https addresses open);
// and the screens the rows open. A page load that the page did not hear because it was away, that
// failed, or that a reply asked for meanwhile, is sent when the page comes back; its error panel
// goes when it leaves.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "community/UserPageTarget.h"
#include "core/CurrentRequest.h"
#include "core/UVReplyList.h"
#include "core/ui/AbroadAdBanner.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/FirstVisitGuide.h"
#include "core/ui/PullRefreshEnd.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/Value.h"
#include "ui/AlertView.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/TableView.h"

class ImageStore;
class MainActivityView;
class UVUser;

namespace kit {
class ActivityIndicatorView;
}

// What tells the two pages apart where they share the rest.
struct UserPageKind {
    const char* guideKey;          // user-defaults key of the first-visit guide
    const char* guideText;
    const char* screenTag;         // analytics
    const char* itemTitles[3];     // the posted-items sections, filled "%@(%d)" with the totals
    const char* captureRowTitle;   // the capture row's title label, or none to keep the cell's own
    int urlAlertTag;               // the web-address confirmation
    bool unreadableLikeInPanel;    // an unreadable like reply opens the error panel, else the connection alert
};

class UserPageScreen : public UVBaseViewController,
                       public UserPageTarget,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public kit::PullToRefreshHeaderDelegate,
                       public kit::AlertViewDelegate,
                       public ErrorAlertHost {
public:
    static constexpr int kSections = 6;
    static constexpr int kSectionHeaderHeight = 40;
    static constexpr double kRefreshCloseDelay = 2.0;
    static constexpr double kAdPageTimeout = 10;

    explicit UserPageScreen(const UserPageKind& kind) : kind_(kind) {}
    ~UserPageScreen() override;

    void stopLoadAdView();
    void restartLoadAdView();

    // State and views, for the page's tests and the shell.
    const std::shared_ptr<UVUser>& user() const { return user_; }
    const std::vector<std::string>& table_items() const { return table_items_; }
    bool isLogin() const { return isLogin_; }
    bool isDataset() const { return isDataset_; }
    // The request the error panel's Reload repeats: the page load on either page, the report on
    // another user's page, a link request on the own page.
    enum class Request { None, Page, Report, FacebookLink, TwitterLink };
    Request nowSendAPI() const { return nowSendAPI_; }
    bool profileReloading() const { return Profilereloading_; }
    const UVReplyList& ListOfIcons() const { return lists_[0]; }
    const UVReplyList& ListOfWallpapers() const { return lists_[1]; }
    const UVReplyList& ListOfStamps() const { return lists_[2]; }
    const UVReplyList& ListOfIconIDs() const { return ids_[0]; }
    const UVReplyList& ListOfWallpaperIDs() const { return ids_[1]; }
    const UVReplyList& ListOfStampIDs() const { return ids_[2]; }
    const std::shared_ptr<kit::TableView>& user_table() const { return user_table_; }
    const std::shared_ptr<MainActivityView>& activityView() const { return activityView_; }
    const std::shared_ptr<kit::View>& navigationView() const { return guide_.view(); }
    const std::shared_ptr<kit::View>& cellAdView() const { return cellAdView_; }
    const std::shared_ptr<kit::WebView>& AdWebView() const { return AdWebView_; }
    const std::shared_ptr<kit::WebView>& footerAdWebView() const { return footerAdWebView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& headerAdIndicator() const { return headerAdIndicator_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& footerAdIndicator() const { return footerAdIndicator_; }
    const std::shared_ptr<kit::AdMobBannerView>& adMobBanner() const { return banner_.banner(); }

    void getDataToServer();
    void pushNavigationCloseButton(kit::Button& sender);

    // Rows.
    void Push_URLButton() override;
    void Push_HomeImageLikeButton(kit::Button& sender) override;
    void Push_FollowListButton(kit::Button& sender) override;
    void Push_FollowerListButton(kit::Button& sender) override;
    void Push_LikeListButton(kit::Button& sender) override;
    void Push_IconImage(kit::Button& sender) override;
    void Push_WPImage(kit::Button& sender) override;
    void Push_STImage(kit::Button& sender) override;

    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    // Table.
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                      kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool decelerate) override;

    // Pull to refresh.
    void pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& header) override;
    bool pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& header) override;
    std::optional<kit::Date> pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& header) override;

    // Ad pages.
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

protected:
    void loadView() override;
    void viewDidLoad() override;  // the shared set-up; the page then decides when it loads
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // What the page's own request and reply add.
    virtual kit::Dict pageLoadParams() const = 0;
    // A successful page load's reply, after `_isLogin` and before the user is read.
    virtual void pageReplied(const kit::Dict& /*reply*/, const kit::Value& /*result*/) {}
    // After the table's reload of a successful page load.
    virtual void pageShown() {}
    // The header row (section 0), dequeued or made, filled.
    virtual std::shared_ptr<kit::TableViewCell> headerCell(kit::TableView& tableView) = 0;
    // The user the lists opened from the header are about.
    virtual std::int64_t listedUserID() const = 0;
    // Step of the appearance after the ads' restart.
    virtual void willAppear() {}
    // Reload for a request other than the page load.
    virtual void resend(Request /*request*/) {}
    // An alert of the page's own (any tag but the web address's).
    virtual void pageAlertClicked(kit::AlertView& /*alert*/, int /*buttonIndex*/) {}

    void showGuideIfUnread();
    // A request whose success reloads the page: now, or when the page is back.
    void reloadAfterAction();
    // The error panel in `mode` for this page; the busy overlay fades out.
    void showErrorPanel(ErrorPanelMode mode, const std::string& message);
    // A refused action: "Error" with the server's lines as a localized key, "OK".
    static void showRefusal(const std::string& message);
    // A failed action: the connection alert, the busy overlay fades out and the table reloads.
    void actionFailed();
    // The capture viewer for slot `slot`, full screen in a navigation of its own.
    void presentCapture(int slot);
    void push(std::shared_ptr<kit::ViewController> screen);
    // The users the listed user follows ("follow") or is followed by ("follower").
    void pushUserList(const char* type);
    // The posted-items sections' titles, with the user's counts once the page has come.
    void titleItemSections();

    std::shared_ptr<UVUser> user_;
    std::vector<std::string> table_items_;
    std::shared_ptr<ImageStore> imageStore_;
    bool isLogin_ = false;
    Request nowSendAPI_ = Request::None;
    bool away_ = false;

private:
    void pageDidReceive(const kit::Notification& n);
    void pageDidFail(const kit::Notification& n);
    void likeDidReceive(const kit::Notification& n);
    void likeDidFail(const kit::Notification& n);
    void readItems(const kit::Value& result);
    void fillCaptureRow(kit::TableViewCell& cell);
    void makeAds();
    void hideErrorPanel();

    const UserPageKind& kind_;
    std::shared_ptr<kit::TableView> user_table_;
    std::shared_ptr<MainActivityView> activityView_;
    FirstVisitGuide guide_;
    std::shared_ptr<kit::PullToRefreshHeader> refreshProfileView_;
    PullRefreshEnd refreshEnd_;
    std::shared_ptr<kit::View> cellAdView_;
    std::shared_ptr<kit::WebView> AdWebView_;
    std::shared_ptr<kit::WebView> footerAdWebView_;
    std::shared_ptr<kit::ActivityIndicatorView> headerAdIndicator_;
    std::shared_ptr<kit::ActivityIndicatorView> footerAdIndicator_;
    AbroadAdBanner banner_;
    UVReplyList lists_[3];
    UVReplyList ids_[3];
    CurrentRequest pageRequest_;
    bool reloadOnReturn_ = false;
    bool panelShown_ = false;
    bool isDataset_ = false;
    bool initialized_ = false;
    bool Profilereloading_ = false;
};
