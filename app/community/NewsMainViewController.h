#pragma once
// The News tab's root: what the service tells the signed-in user, in two lists switched by two
// buttons, notices ("news") and user actions ("user_action"), each paged from "%@/news/lists" with
// its own page, total, row count and next-page flag (the next page 1.0 s after its last row shows,
// never from row 1). Unread rows have their own background; a tap opens the announcement, the
// message, the item or the user the row is about. The unread count of "%@/news/count" badges the
// tab on every appearance and pull; "Mark all as read" marks both lists read and removes the badge,
// also when its answer comes while the screen is away.
// Every list reply sets "isNeedMypageReload". A list reply is applied only when it answers the
// screen's latest list request, so one that comes after a switch of lists is dropped; a list
// request whose reply was lost while the screen was away is sent again when it appears. A refused
// reply shows the service's lines in the error panel, a failed one "Communication failed." whose
// Reload repeats the list request or "Mark all as read", whichever was sent last.
#include <array>
#include <memory>

#include "community/CommunityRowTarget.h"
#include "community/NewsTabAd.h"
#include "core/LatestListRequest.h"
#include "core/PagedList.h"
#include "lists/ListScreen.h"

class UVNews;

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
class ImageView;
class WebView;
}  // namespace kit

class NewsMainViewController final : public ListScreen, public CommunityRowTarget {
public:
    static constexpr int kNotices = 0;
    static constexpr int kUserActions = 1;
    static constexpr double kLoadMoreDelay = 1.0;
    static constexpr double kRefreshDoneDelay = 3.0;

    NewsMainViewController();
    ~NewsMainViewController() override;
    static std::shared_ptr<NewsMainViewController> create() { return std::make_shared<NewsMainViewController>(); }

    // Requests and replies.
    void getDatafromServer();
    void getNewsCount();
    void loadmore(int mode);
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void NewsCountDidReceive(const kit::Notification& n);
    void NewsCountDidFailReceive(const kit::Notification& n);
    void NewsAllLoadDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    // Buttons.
    void pushNewsButton(kit::Button& sender);
    void pushUserActionButton(kit::Button& sender);
    void PushReadAllButton(kit::BarButtonItem& sender);
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_UserIcon(kit::Button& sender) override;
    void Push_IconImage(kit::Button& sender) override;
    void Push_WPImage(kit::Button& sender) override;
    void Push_STImage(kit::Button& sender) override;

    void reloadTableViewDataSource() override;
    void doneLoadingTableViewData() override;
    void stopLoadAdView() override;
    void restartLoadAdView();

    int now_mode() const { return now_mode_; }
    const PagedList<UVNews>& list(int mode) const { return lists_.at(static_cast<std::size_t>(mode)); }
    const std::vector<std::shared_ptr<UVNews>>& listofNewsData() const { return list(kNotices).records; }
    const std::vector<std::shared_ptr<UVNews>>& listofUserActions() const { return list(kUserActions).records; }
    bool isLoad() const { return isLoad_; }
    // The request the error panel's Reload repeats, numbered as `_nowSendAPI`.
    enum class Request { List = 1, ReadAll = 2 };
    Request nowSendAPI() const { return nowSendAPI_; }
    const std::shared_ptr<kit::TableView>& News_Table() const { return News_Table_; }
    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }
    const std::shared_ptr<kit::View>& LoadVIew() const { return LoadVIew_; }
    const std::shared_ptr<kit::ImageView>& LoadImage() const { return LoadImage_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    const std::array<std::shared_ptr<kit::Button>, 2>& menuSegmentedController() const { return menuButtons_; }
    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::shared_ptr<kit::WebView>& Ad_webView() const { return Ad_webView_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    PagedList<UVNews>& shown() { return lists_.at(static_cast<std::size_t>(now_mode_)); }
    std::shared_ptr<kit::TableViewCell> setNewsTableCustomCell(kit::TableView& tableView, const PagedList<UVNews>& list,
                                                               int row, bool isDataSet);
    void switchTo(int mode);
    void sendReadAll();
    void hideLoadIndicator();

    std::array<PagedList<UVNews>, 2> lists_;
    int now_mode_ = kNotices;
    bool isLoad_ = false;
    Request nowSendAPI_ = Request::List;
    LatestListRequest listRequest_;

    std::shared_ptr<kit::TableView> News_Table_;
    std::shared_ptr<kit::View> LoadVIew_;
    std::shared_ptr<kit::ImageView> LoadImage_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::array<std::shared_ptr<kit::Button>, 2> menuButtons_;
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::WebView> Ad_webView_;
    NewsTabAd ad_;
};
