#pragma once
// A list of users of one `Type`: "follow" (whom user `ID` follows), "follower" (user `ID`'s
// followers), "like" (who liked item `ID` of kind `contentsMode`: 0 icon, 1 wallpaper, 2 stamp) or
// "facebook" (the viewer's Facebook friends on the service, matched to the stored friends by their
// id). The first three come 20 a page from "/user/search" (pages from 0, the next asked 1.0 s after
// the last row comes into view); the Facebook list comes whole from "/account/friends", after the
// friends are fetched when none are stored. Only the answer to the latest list request is applied
// (a stale one is still analysed); one lost while the screen was away is asked again on its return.
//
// Each row follows or unfollows its user; the follow-all button follows everyone listed not yet
// followed; their answers are applied even when they come while the screen is away. A follow sets
// "isNeedMypageReload". A failed or refused list shows the error panel, whose Reload repeats what
// failed. A row opens the user's page (the own page for the viewer).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CurrentRequest.h"
#include "core/ImageStoreDelegate.h"
#include "core/LatestListRequest.h"
#include "core/PagedList.h"
#include "core/ui/AbroadAdBanner.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/TableView.h"

class MainActivityView;
class UVUser;

namespace kit {
class ActivityIndicatorView;
class Button;
}  // namespace kit

class IconLikeListViewController final : public UVBaseViewController,
                                         public kit::TableViewDataSource,
                                         public kit::TableViewDelegate,
                                         public ImageStoreDelegate,
                                         public ErrorAlertHost {
public:
    static constexpr int kPageLimit = 20;
    static constexpr double kMoreDelay = 1.0;

    static std::shared_ptr<IconLikeListViewController> create() { return std::make_shared<IconLikeListViewController>(); }

    const std::string& type() const { return Type_; }
    void setType(std::string type) { Type_ = std::move(type); }
    std::int64_t ID() const { return ID_; }
    void setID(std::int64_t id) { ID_ = id; }
    int contentsMode() const { return _contentsMode; }
    void setContentsMode(int kind) { _contentsMode = kind; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void getDataToServer();
    void loadmore();
    void stopLoadAdView();
    void restartLoadAdView();

    void Push_FollowButton(kit::Button& sender);
    void PushAllFollowButton(kit::Button& sender);
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void FollowListDidReceivesData(const kit::Notification& n) { pageReply(n); }
    void FollowerListDidReceivesData(const kit::Notification& n) { pageReply(n); }
    void LikeListDidReceivesData(const kit::Notification& n) { pageReply(n); }
    void FacebookFriendsListDidReceivesData(const kit::Notification& n);
    void FollowConnectionDidReceivesData(const kit::Notification& n) { followReply(n, 1); }
    void UnFollowConnectionDidReceivesData(const kit::Notification& n) { followReply(n, 0); }
    void FollowConnectionDidFailReceive(const kit::Notification& n);
    void UnFollowConnectionConnectionDidFailReceive(const kit::Notification& n);
    void AllFollowConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    const std::shared_ptr<kit::TableView>& LikeListTable() const { return LikeListTable_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return _loadIndicator; }
    const std::shared_ptr<MainActivityView>& MainActivity() const { return _MainActivityView; }
    const std::shared_ptr<kit::Button>& allFollowButton() const { return allFollowButton_; }
    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::vector<std::shared_ptr<UVUser>>& listofUserData() const { return _listofUserData.records; }
    std::int64_t Pages() const { return _listofUserData.page; }
    bool isMoreLoad() const { return _listofUserData.isMoreLoad; }

private:
    void sendFacebookFriends();
    void pageReply(const kit::Notification& n);
    // The result of a list reply that answers the latest list request with status 1; nothing
    // (after the error panel or alert) otherwise.
    const kit::Dict* listResult(const kit::Notification& n, kit::Value& analyzed);
    void followReply(const kit::Notification& n, int isFollow);
    void followFailed();
    void sendFollowAll();
    void stopLoadIndicator();
    void showErrorPanel(ErrorPanelMode mode, const std::string& message);
    bool isFacebook() const { return Type_ == "facebook"; }

    std::shared_ptr<kit::TableView> LikeListTable_;
    std::shared_ptr<kit::ActivityIndicatorView> _loadIndicator;
    std::shared_ptr<MainActivityView> _MainActivityView;
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::Button> allFollowButton_;
    std::string Type_;
    std::int64_t ID_ = 0;
    int _contentsMode = 0;
    bool _isDataset = false;
    bool _isLogin = false;
    bool reloadRepeatsFollowAll_ = false;  // what the error panel's Reload sends again
    AbroadAdBanner banner_;
    std::shared_ptr<ImageStore> _imageStore;
    PagedList<UVUser> _listofUserData{0};  // the whole Facebook list is one page
    kit::Array _FB_Fridneds;
    LatestListRequest listRequest_;
    CurrentRequest followAllRequest_;
};
