#pragma once
// What the icon, wallpaper and stamp detail screens share: one item of a kind (DetailKind) shown
// in one table, fetched at every appearance, on pull, paging, Reload and after a comment deletion,
// with previous and next over the list it came from (DetailPagingHandOff: the setters only store).
//
// Sections: 0 the top row (the kind's), 1 the description, 2 the ad row, 3 the related items when
// the reply has some, then the comments (DetailCommentsSection) and the category, colour and tags
// row. Headers show from section 3 on, the comments' only while there are comments.
//
// A reply is applied only when it answers the latest detail request; an older one, or an older
// failure, is dropped (a failure of any other request always reaches the error panel). Actions
// act on the record shown, never on the id a request in flight will fill: a paging step disables
// the top row and Edit until its reply is applied. An action's reply (like, comment deletion,
// item deletion, report) is applied also when it comes while the screen is away; a like reply
// for an item the screen no longer shows is dropped. `nowSendAPI` names the last detail, comment
// deletion, item deletion or report request, or the kind's download count (resendKindRequest),
// which the error panel's Reload sends again; likes leave it alone.
//
// Ads: in the Japan region the kind's ad page in a web view (links tapped in it go to the browser
// when they are http or https), elsewhere an AdMob banner; both stop while the screen is away and
// while the application is in the background with this screen in front.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/ActionRequest.h"
#include "core/UVComment.h"
#include "core/UVText.h"
#include "core/ui/AdLoadingScreen.h"
#include "core/ui/AttentionWebView.h"
#include "core/ui/FirstVisitGuide.h"
#include "core/ui/PullRefreshEnd.h"
#include "core/ui/ReportFlow.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/UVBaseViewController.h"
#include "detail/DetailCommentsSection.h"
#include "detail/DetailKind.h"
#include "detail/DetailPagingHandOff.h"
#include "foundation/NotificationCenter.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/PullToRefreshHeader.h"
#include "ui/TableView.h"
#include "ui/TextField.h"

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class Button;
class Label;
}  // namespace kit

class ActivityView;
class CategoryListQuery;
class ContentSearchQuery;
class DetailTopCell;
class IconButton;
class PagingButton;
class UVConnectionNotification;
class UVContentRecord;

class DetailViewController : public UVBaseViewController,
                             public DetailPagingHandOff,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate,
                             public kit::ActionSheetDelegate,
                             public kit::AlertViewDelegate,
                             public kit::TextFieldDelegate,
                             public kit::PullToRefreshHeaderDelegate,
                             public ImageStoreDelegate,
                             public ErrorAlertHost,
                             public AttentionWebViewHost,
                             public AdLoadingScreen {
public:
    // Alert tags, action sheet tags and the report overlay's views.
    static constexpr int kInformationAlertTag = 1;
    static constexpr int kDeleteItemAlertTag = 2;
    static constexpr int kDeleteCommentAlertTag = 3;
    static constexpr int kNotFoundAlertTag = 4;
    static constexpr int kEditSheetTag = 0;
    static constexpr int kShareSheetTag = 1;
    static constexpr int kReportDimTag = ReportFlow::kDimTag;
    static constexpr int kReportRulesTag = ReportFlow::kRulesTag;
    static constexpr int kItemsPerListPage = 60;
    static constexpr int kPreviousButtonTag = 101;  // the paging buttons, for a person at the shell
    static constexpr int kNextButtonTag = 102;
    // Rows are built anew at each configuration (only the description row is reused), so they go
    // without a reuse identifier: the table drops them instead of pooling them.
    static constexpr const char* kNotReused = "";
    // The request the error panel's Reload repeats, numbered as `nowSendAPI`.
    enum class Request { None = 0, Detail = 1, CommentDeletion = 2, ItemDeletion = 3, Report = 4, DownloadCount = 7 };

    ~DetailViewController() override;

    // Loading, paging, ads and the guide.
    void getDataFromServer(std::int64_t itemID);
    // Shows a successful detail reply: what uVConnectionDidReceive does with a reply that answers
    // the latest detail request.
    void applyDetail(const kit::Dict& reply);
    void setPagingButton();
    void stopLoadAdView() override;
    void restartLoadAdView() override;
    void pushGoBackButton(kit::Button& sender);
    void pushGoForwardButton(kit::Button& sender);
    void pushNavigationCloseButton(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;

    // Actions (DetailViewControllerActions.cpp, DetailViewControllerShare.cpp, DetailViewControllerLinks.cpp).
    void Push_LikeButton(kit::Button& sender);
    void Push_LIKEButton(kit::Button& sender);
    void ClickTopCellCommentButton(kit::Button& sender);
    void ClickDoComment(kit::Button& sender);
    void Push_Comment_Delete(kit::Button& sender);
    void pushReportButton(kit::Button& sender);
    void Push_AlertWebviewOKButton(kit::Object& sender) override;
    void Push_AlertWebviewCloseButton(kit::Object& sender) override;
    void hideAboutReportView(bool hide);
    void showWithTitle(const std::string& title, const std::string& text);
    void pushSendButton();
    void showActionSheet(kit::BarButtonItem& sender);
    void PushShareButton(kit::Button& sender);
    virtual void PushOK(kit::Button& sender) = 0;  // the kind's main action
    void pushUserIcon(kit::Button& sender);
    void pushUserNameLabel(kit::Button& sender);
    void pushUserName(kit::Button& sender);
    void pushCategoryName(kit::Button& sender);
    void pushColorName(kit::Button& sender);
    void pushTagName(kit::Button& sender);

    // Reply handlers.
    void uVConnectionDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void DoLikeDidReceive(const kit::Notification& n);
    void DoLikeDidFailReceive(const kit::Notification& n);
    void DoNotLikeDidReceive(const kit::Notification& n);
    void DoNotLikeDidFailReceive(const kit::Notification& n);
    void CommentDeleteDidReceive(const kit::Notification& n);
    void ItemDeleteDidReceive(const kit::Notification& n);
    void DoReportDidReceive(const kit::Notification& n);

    // State.
    const DetailKind& kind() const { return kind_; }
    std::int64_t itemID() const { return itemID_; }
    bool isDataSet() const { return isDataSet_; }
    bool isLogin() const { return isLogin_; }
    bool canDL() const { return canDL_; }
    int versionCheck() const { return versionCheck_; }
    Request nowSendAPI() const { return nowSendAPI_; }
    std::int64_t delete_comment_id() const { return delete_comment_id_; }
    int isShowRelated() const { return isShowRelated_; }
    const std::vector<std::string>& table_items() const { return table_items_; }
    const std::vector<std::shared_ptr<UVComment>>& commnets() const { return commnets_; }
    const DetailCommentsSection& commentsSection() const { return comments_; }
    const std::shared_ptr<kit::TableView>& detailTable() const { return table_; }
    const std::vector<std::shared_ptr<PagingButton>>& PagingButtons() const { return pagingButtons_; }
    const std::shared_ptr<kit::View>& navigationView() const { return guide_.view(); }
    const std::shared_ptr<kit::View>& loadingCover() const { return LoadView_; }
    const std::shared_ptr<ActivityView>& activityView() const { return ActivityView_; }
    const std::shared_ptr<kit::View>& cellAdView() const { return cellAdView_; }
    const std::shared_ptr<kit::WebView>& adWebView() const { return AdWebView_; }
    const std::shared_ptr<kit::TextField>& reportTextField() const { return report_.field(); }
    const std::shared_ptr<IconButton>& user_icon_() const { return user_icon_field_; }
    const std::shared_ptr<kit::Button>& user_name_button_() const { return user_name_button_field_; }
    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }

protected:
    explicit DetailViewController(const DetailKind& kind);
    void setItemID(std::int64_t id) { itemID_ = id; }

    // The kind's part.
    virtual std::shared_ptr<UVContentRecord> record() const = 0;
    // The id of the record shown, which every action acts on (0 before the first reply): while a
    // detail request is in flight `itemID` already names the item asked for.
    virtual std::int64_t recordID() const = 0;
    // Makes the record of a detail result and its related items; returns how many related items it has.
    virtual std::int64_t takeResult(const kit::Value& result) = 0;
    virtual std::string descriptionText() const = 0;  // "" before the first reply
    virtual std::shared_ptr<kit::TableViewCell> topCell(kit::TableView& tableView) = 0;
    virtual std::shared_ptr<kit::TableViewCell> relatedCell() = 0;
    virtual double relatedRowHeight() const = 0;
    virtual void openEditForm() = 0;
    virtual void shareToFacebook(const std::string& link) = 0;
    // The kind's lists, configured by the screen before they are pushed.
    virtual std::shared_ptr<kit::ViewController> makeCategoryList(std::shared_ptr<CategoryListQuery>& query) = 0;
    virtual std::shared_ptr<kit::ViewController> makeTagList(std::shared_ptr<ContentSearchQuery>& query) = 0;

    // Fills the shared outlets of a fresh top row: counts, the guest and loading rule, the
    // publication rule, like, share, report and the main action. The kind sets its picture and name.
    void configureTopRow(DetailTopCell& cell);
    // Whether the item may not be shown to others: not open, or private or under examination.
    bool isNotOpen() const;
    const char* notOpenText() const;  // a key of the localized strings
    void push(std::shared_ptr<kit::ViewController> screen);
    // A tagged alert with the screen as its delegate.
    void showAlert(const std::string& title, const std::string& message, int tag);
    void openCommentList(bool openInput);
    void showSheet(kit::ActionSheet& sheet);
    void showErrorPanel(ErrorPanelMode mode, const std::string& message);
    // The reply when it succeeded; otherwise the failure is shown (a refusal in the panel's mode 2,
    // an unreadable reply in mode 1) and nil.
    const kit::Dict* succeededReply(const kit::Notification& n, kit::Value& analyzed);
    void setNowSendAPI(Request request) { nowSendAPI_ = request; }
    // Sends a request with an effect at the service; its reply is handled also when it comes while
    // the screen is covered (ActionRequest).
    template <class T>
    void sendAction(const DetailKind::Request& request, kit::Dict params, void (T::*finish)(const kit::Notification&),
                    std::type_identity_t<void (T::*)(const kit::Notification&)> fail) {
        auto self = strongSelf<T>();
        ActionRequest::send(request.path, std::move(params), request.finishName, ActionRequest::toScreen(self, finish),
                            request.failName, ActionRequest::toScreen(self, fail));
    }

    // The kind's own alerts, sheets and requests, beyond the shared ones.
    virtual void kindAlertClicked(kit::AlertView& /*alert*/, int /*buttonIndex*/) {}
    virtual void kindSheetClicked(kit::ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
    // Sends again the kind's request that `nowSendAPI` names; false when it names none of them.
    virtual bool resendKindRequest(Request /*request*/) { return false; }
    // After the communication-failure panel has been shown.
    virtual void didShowCommunicationError() {}
    // The position strings "0", "1"... of a related row's items, which their buttons carry as tags.
    static UVReplyList relatedIndices(const UVReplyList& ids);
    // Pushes the detail screen of the related item at `index` of `ids`, paging over them from 1.
    void openRelated(const std::shared_ptr<DetailViewController>& detail, const UVReplyList& ids, int index);
    // The kind's part of an appearance, just before the fetch; false skips the fetch this time.
    virtual bool willFetchOnAppear() { return true; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

private:
    // kit::TableViewDataSource, kit::TableViewDelegate (DetailViewControllerTable.cpp)
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    // kit::PullToRefreshHeaderDelegate
    void pullToRefreshDidTriggerRefresh(kit::PullToRefreshHeader& header) override;
    bool pullToRefreshDataSourceIsLoading(kit::PullToRefreshHeader& header) override;
    std::optional<kit::Date> pullToRefreshDataSourceLastUpdated(kit::PullToRefreshHeader& header) override;

    // kit::TextFieldDelegate, kit::AlertViewDelegate, kit::ActionSheetDelegate, kit::WebViewDelegate
    bool textFieldShouldReturn(kit::TextField& field) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) override;
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

    // Sections of the table.
    int commentsSectionIndex() const { return 3 + isShowRelated_; }
    int categorySectionIndex() const { return 4 + isShowRelated_; }
    std::shared_ptr<kit::TableViewCell> descriptionCell(kit::TableView& tableView);
    std::shared_ptr<kit::TableViewCell> adCell(kit::TableView& tableView);
    std::shared_ptr<kit::TableViewCell> commentsCell(kit::TableView& tableView, int row);
    std::shared_ptr<kit::TableViewCell> categoryCell();
    double descriptionHeight() const;
    double commentRowHeight(int row) const;
    const UVComment* shownComment(int row) const;  // nil for a row the reply's comments lack

    // Loading and replies.
    void takeComments(const kit::Value& comments);
    void updateEditButton();
    void setTitleForPosition();
    void page(int step);
    bool hasItemAt(int index) const;
    bool answersCurrentDetail(const kit::Notification& n) const;
    bool isDetailRequest(const kit::Notification& n) const;
    void holdActionsUntilApplied();
    bool answersShownItem(const kit::Notification& n) const;
    void reloadRequest();

    // Actions.
    void openCategoryList(int menuCheck, std::int64_t id, const UVText& name, const char* keywordType);
    void sendCommentDelete();
    void sendItemDelete();
    void leaveNavigation();
    void likeDidReceive(const kit::Notification& n, int change);
    void likeDidFail();
    void shareTo(int index);
    void openUser(std::int64_t userID);

    // Ads (DetailViewControllerAds.cpp).
    void buildAd();
    void loadAdPage(double timeout);
    void renewAd();

    const DetailKind& kind_;
    std::int64_t itemID_ = 0;
    bool isDataSet_ = false;
    bool isLogin_ = false;
    bool canDL_ = false;
    int versionCheck_ = 0;
    Request nowSendAPI_ = Request::None;
    std::int64_t delete_comment_id_ = 0;
    int isShowRelated_ = 0;
    bool reloading_ = false;
    bool initialized_ = false;
    std::vector<std::string> table_items_;
    std::vector<std::shared_ptr<UVComment>> commnets_;
    DetailCommentsSection comments_;
    std::weak_ptr<UVConnectionNotification> detailRequest_;
    bool detailLostWhileAway_ = false;  // under way as the screen left: asked again on its return

    std::shared_ptr<kit::TableView> table_;
    std::shared_ptr<IconButton> user_icon_field_;
    std::shared_ptr<kit::Button> user_name_button_field_;
    FirstVisitGuide guide_;
    std::shared_ptr<kit::View> LoadView_;
    std::shared_ptr<ActivityView> ActivityView_;
    std::vector<std::shared_ptr<PagingButton>> pagingButtons_;
    std::shared_ptr<kit::PullToRefreshHeader> refreshHeaderView_;
    PullRefreshEnd refreshEnd_;
    std::shared_ptr<ImageStore> imageStore_;
    std::shared_ptr<kit::View> cellAdView_;
    std::shared_ptr<kit::WebView> AdWebView_;
    std::shared_ptr<kit::AdMobBannerView> adMobView_;
    std::shared_ptr<kit::ActivityIndicatorView> headerAdIndicator_;
    ReportFlow report_;
};
