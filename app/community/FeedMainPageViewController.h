#pragma once
// The Feed tab's root: the newest icons, wallpapers and stamps of the users the signed-in user
// follows, from "%@/feed/lists", twenty entries per page, appended page after page; the next page
// is asked for 1.0 s after the last row shows (never from row 1, one at a time). Each row opens the
// poster's page, the item or its comments and likes or unlikes the item in place (a like's answer
// is applied even when it comes while the tab is away); every tenth row
// carries one of the three banners. Pull to refresh (ending after 3.0 s) and ReloadPage start
// again from page 1. An empty feed presents the recommended users once, and so does the bar button;
// their Done restarts the feed. A list reply is applied only when it answers the screen's latest
// list request; a list request whose reply was lost while the screen was away is sent again when
// it appears. A refused reply shows the service's message in the error panel, a failed one
// "Communication failed." whose Reload asks for the current page again; a feed left empty by
// either says the same in its empty row, and a pull asks again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "community/CommunityRowTarget.h"
#include "community/RecommendUserDelegate.h"
#include "core/LatestListRequest.h"
#include "core/PagedList.h"
#include "lists/ListScreen.h"

class UVContentRecord;

namespace kit {
class ActivityIndicatorView;
class BarButtonItem;
}  // namespace kit

class FeedMainPageViewController final : public ListScreen,
                                         public CommunityRowTarget,
                                         public RecommendUserDelegate {
public:
    static constexpr int kLimit = 20;
    static constexpr double kLoadMoreDelay = 1.0;
    static constexpr double kRefreshDoneDelay = 3.0;

    FeedMainPageViewController();
    static std::shared_ptr<FeedMainPageViewController> create() { return std::make_shared<FeedMainPageViewController>(); }

    // The list.
    void getDatafromServer();
    void loadmore();
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void reloadTableViewDataSource() override;
    void doneLoadingTableViewData() override;
    void ReloadPage() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void PushPickupUserList(kit::BarButtonItem& sender);
    void stopLoadAdView() override;
    void restartLoadAdView();

    // Row actions.
    void Push_UserIcon(kit::Button& sender) override;
    void Push_UserName(kit::Button& sender) override;
    void Push_IconImage(kit::Button& sender) override;
    void Push_WPImage(kit::Button& sender) override;
    void Push_STImage(kit::Button& sender) override;
    void Push_IconCommentButton(kit::Button& sender) override;
    void Push_WPCommentButton(kit::Button& sender) override;
    void Push_STCommentButton(kit::Button& sender) override;
    void Push_IconLikeButton(kit::Button& sender) override;
    void Push_WPLikeButton(kit::Button& sender) override;
    void Push_STLikeButton(kit::Button& sender) override;

    // Like and unlike replies; the finish names carry the item id ("%@ %d").
    void DoLikeIconDidReceive(const kit::Notification& n);
    void DoNotLikeIconDidReceive(const kit::Notification& n);
    void DoLikeWPDidReceive(const kit::Notification& n);
    void DoNotLikeWPDidReceive(const kit::Notification& n);
    void DoLikeSTDidReceive(const kit::Notification& n);
    void DoNotLikeSTDidReceive(const kit::Notification& n);
    void LikeButtonDidFailReceive(const kit::Notification& n);

    const std::shared_ptr<kit::TableView>& feed_table() const { return feed_table_; }
    const std::vector<std::shared_ptr<UVContentRecord>>& listofFeedData() const { return feed_.records; }
    const std::shared_ptr<ImageStore>& imageStore() const { return imageStore_; }
    const std::shared_ptr<kit::View>& LoadView() const { return LoadView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    std::int64_t pages() const { return feed_.page; }
    std::int64_t all_count() const { return feed_.all_count; }
    bool isLoad() const { return isLoad_; }
    bool isMoreLoad() const { return feed_.isMoreLoad; }

private:
    enum class Kind { Icon, Wallpaper, Stamp };
    struct LikeRequest;
    static const LikeRequest& likeRequest(Kind kind);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;

    void restartList();  // page 1, no records, the first-page state
    // The load ended; `failure` the empty list's text when it failed ("" when it did not).
    void endListLoad(std::string failure = "");
    void presentRecommendedUsers(const char* from);
    void like(Kind kind, kit::Button& sender);
    void likeDidReceive(Kind kind, bool liked, const kit::Notification& n);

    std::shared_ptr<kit::TableView> feed_table_;
    std::shared_ptr<kit::View> LoadView_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    PagedList<UVContentRecord> feed_;
    bool isLoad_ = false;
    std::string failedText_;  // what the empty row says after a failed load
    bool isShowReommendPage_ = false;
    LatestListRequest listRequest_;
};
