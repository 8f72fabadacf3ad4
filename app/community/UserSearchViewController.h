#pragma once
// The search for users by name: a search bar over a table of the users whose name holds the text,
// 20 a page from "/user/search" ("type" "keyword", pages from 0, the next asked 1.0 s after the
// load-more row comes into view; never from row 1). The spinner turns only for a search's first
// page. Only the answer to the latest request is applied, so a new search drops the late pages of
// an earlier one; a page lost while the screen was away is asked again on its return. A failed or
// refused page is taken back: the load-more row asks for it again when it next shows.
//
// Rows are made new each time: one empty row before the first answer, "No users found." after an
// answer without users, else a user row each (pink and white by parity) with a follow button (none
// on the viewer's own row) and the load-more row while more users match. A follow or unfollow
// answer updates every listed user with its `target_user_id`. A row opens the user's page, or the
// own page for the viewer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ImageStoreDelegate.h"
#include "core/LatestListRequest.h"
#include "core/PagedList.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

class UVUser;

namespace kit {
class ActivityIndicatorView;
class Button;
}  // namespace kit

class UserSearchViewController final : public UVBaseViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate,
                                       public kit::SearchBarDelegate,
                                       public ImageStoreDelegate {
public:
    static constexpr int kPageLimit = 20;
    static constexpr double kMoreDelay = 1.0;

    UserSearchViewController();
    static std::shared_ptr<UserSearchViewController> create() { return std::make_shared<UserSearchViewController>(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(kit::SearchBar& searchBar) override;
    void loadmore();
    void Push_FollowButton(kit::Button& sender);

    void FriendsListDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void FollowConnectionDidReceivesData(const kit::Notification& n) { followReply(n, 1); }
    void UnFollowConnectionDidReceivesData(const kit::Notification& n) { followReply(n, 0); }
    void FollowConnectionDidFailReceive(const kit::Notification& n);

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    const std::shared_ptr<kit::TableView>& UserSearchTable() const { return UserSearchTable_; }
    const std::shared_ptr<kit::SearchBar>& SearchBar() const { return _SearchBar; }
    const std::shared_ptr<kit::ActivityIndicatorView>& LoadIndicator() const { return _LoadIndicator; }
    const std::vector<std::shared_ptr<UVUser>>& ListOfFriends() const { return _ListOfFriends.records; }
    const std::string& SearchText() const { return SearchText_; }
    std::int64_t Page() const { return _ListOfFriends.page; }
    bool isMoreLoad() const { return _ListOfFriends.isMoreLoad; }

private:
    void sendSearch();
    void followReply(const kit::Notification& n, int isFollow);
    void stopLoadIndicator();

    std::shared_ptr<kit::TableView> UserSearchTable_;
    std::shared_ptr<kit::SearchBar> _SearchBar;
    std::shared_ptr<kit::ActivityIndicatorView> _LoadIndicator;
    std::shared_ptr<ImageStore> imageStore_;
    std::string SearchText_;
    PagedList<UVUser> _ListOfFriends{0};
    bool _isDataset = false;
    LatestListRequest listRequest_;
};
