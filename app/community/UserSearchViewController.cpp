/*
 * Searches users by name and lists them a page at a time in a table under a search bar. The search
 * button resets `_ListOfFriends` and sends the first page. `listRequest_` keeps only the latest
 * request, so `FriendsListDidReceivesData` drops stale answers before `appendPage` and a reload.
 * Rows come from `pagedListStatusCell` or `IconLikeListViewCell`. A load-more row, through
 * `rowShown`, schedules `loadmore` for the next page. Follow buttons go through `pushRowFollow`,
 * and their replies through `applyRowFollowReply`.
 */
#include "community/UserSearchViewController.h"

#include "community/IconLikeListViewCell.h"
#include "community/RowFollow.h"
#include "community/UserListEntries.h"
#include "community/UserPageOpening.h"
#include "core/AppSettings.h"
#include "core/ImageStore.h"
#include "core/Localized.h"
#include "core/PagedListCells.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "lists/ListScreen.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"

namespace {

// The table starts below the bar, so its height is the view's height less 44.
constexpr double kSearchBarHeight = 44;
// Also places the spinner in the middle of the first row, at y = 44 + 62 / 2 = 75.
constexpr double kRowHeight = 62;

}  // namespace

UserSearchViewController::UserSearchViewController() { setTitle(localized("Search by user name")); }

// Building and showing.

void UserSearchViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    _SearchBar = kit::SearchBar::create(kit::Rect(0, 0, bounds.width(), kSearchBarHeight));
    _SearchBar->setShowsCancelButton(true);
    root->addSubview(_SearchBar);
    UserSearchTable_ =
        kit::TableView::create(kit::Rect(0, kSearchBarHeight, bounds.width(), bounds.height() - kSearchBarHeight));
    UserSearchTable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    UserSearchTable_->setRowHeight(kRowHeight);
    root->addSubview(UserSearchTable_);
    _LoadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // x is half the width, so on a 320-wide view the spinner sits at (160, 75), over the lone
    // empty row.
    _LoadIndicator->setCenter(kit::Point{bounds.width() / 2, kSearchBarHeight + kRowHeight / 2});
    root->addSubview(_LoadIndicator);
}

void UserSearchViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Starting from a restarted list gives the table its one empty row before any search is made.
    _ListOfFriends.restart();
    imageStore_ = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    _SearchBar->setPlaceholder(localized("Search by user name"));
    _SearchBar->setDelegate(weakSelf<kit::SearchBarDelegate>());
    UserSearchTable_->setDataSource(weakSelf<kit::TableViewDataSource>());
    UserSearchTable_->setDelegate(weakSelf<kit::TableViewDelegate>());
    // Stays hidden until `sendSearch` asks for a first page.
    _LoadIndicator->setHidden(true);
}

void UserSearchViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    appearOffPostTab();
    // Clears the row left selected when coming back from a user's page.
    if (auto selected = UserSearchTable_->indexPathForSelectedRow())
        UserSearchTable_->deselectRowAtIndexPath(*selected, true);
    // `listRequest_` knows whether a request was still pending when the screen left; that page is
    // asked for again here.
    if (listRequest_.resendOnReturn()) sendSearch();
}

void UserSearchViewController::viewWillDisappear(bool animated) {
    // Image downloads end and observers go, so this screen applies no answer while it is away;
    // `screenLeft` lets the next `viewWillAppear` resend the pending page.
    imageStore_->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    listRequest_.screenLeft();
    UVBaseViewController::viewWillDisappear(animated);
}

// Only cached images are dropped; the list of users stays.
void UserSearchViewController::didReceiveMemoryWarning() { imageStore_->clearAllImages(); }

// Searching.

// A new search starts from a clean list: the table shows the one empty row with the spinner, so
// no row of the earlier search can be tapped or ask for a next page.
void UserSearchViewController::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
    // Cancelled before the restart, so a delayed load-more of the earlier search cannot ask for a
    // page of the new list.
    listRequest_.cancelMore();
    _ListOfFriends.restart();
    // With `_isDataset` false, the status cell shows the empty row with the spinner rather than
    // "No users found."
    _isDataset = false;
    searchBar.resignFirstResponder();
    // Kept so that later pages of this search send the same keyword.
    SearchText_ = searchBar.text();
    sendSearch();
    // Reloaded after sending, so the table shows only the spinner row while the first page is on
    // its way.
    UserSearchTable_->reloadData();
}

void UserSearchViewController::searchBarCancelButtonClicked(kit::SearchBar& searchBar) {
    searchBar.resignFirstResponder();
    searchBar.setText("");
}

void UserSearchViewController::sendSearch() {
    // The spinner shows only for the first page (0); later pages rely on the load-more row.
    if (_ListOfFriends.page == _ListOfFriends.firstPage) {
        _LoadIndicator->setHidden(false);
        _LoadIndicator->startAnimating();
    } else {
        _LoadIndicator->setHidden(true);
    }
    // `sent` records this request as the latest, and `take` later accepts only its answer. For
    // example, the second page of a search sends "page" "1" with "limit" "20".
    listRequest_.sent(UVConnection::instance().sendRequest<UserSearchViewController>(
        AppSettings::shared().apiURL("/user/search"),
        kit::Dict{{"type", "keyword"},
                  {"keyword", SearchText_},
                  {"page", std::to_string(_ListOfFriends.page)},
                  {"limit", std::to_string(kPageLimit)}},
        strongSelf<UserSearchViewController>(), &UserSearchViewController::FriendsListDidReceivesData,
        "FriendsListDidReceivesData", &UserSearchViewController::uVConnectionDidFailReceive,
        "FriendsListDidReceivesError"));
}

void UserSearchViewController::loadmore() {
    // `nextPage` refuses when no more users match; otherwise it advances the page that
    // `sendSearch` sends.
    if (!_ListOfFriends.nextPage()) return;
    _isDataset = true;
    sendSearch();
}

void UserSearchViewController::FriendsListDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // An answer to an earlier request is ignored, including one from a previous search.
    if (!listRequest_.take(n)) return;
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this](const std::string& description) {
            // Undoes the page advance, so the load-more row asks for the same page again when it
            // next shows.
            _ListOfFriends.takeBackPage();
            showConnectionFailedAlert(description);
        },
        [this](const std::string& message) {
            _ListOfFriends.takeBackPage();
            showLocalizedAlert("Error", message, "OK");
        });
    if (!reply) return;
    const kit::Value& result = (*reply)["result"];
    // `count` is the total number of matches; with it, the list decides whether a load-more row
    // follows.
    _ListOfFriends.appendPage(result["lists"], result["count"].integerValue(), userListEntry);
    _isDataset = true;
    UserSearchTable_->reloadData();
}

void UserSearchViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!listRequest_.take(n)) return;
    _ListOfFriends.takeBackPage();
    showConnectionFailedAlert("");
}

void UserSearchViewController::stopLoadIndicator() {
    _LoadIndicator->stopAnimating();
    _LoadIndicator->setHidden(true);
}

// The table.

int UserSearchViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    // The count includes the status row or the load-more row, not only users.
    return _ListOfFriends.countRows();
}

std::shared_ptr<kit::TableViewCell> UserSearchViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    // Null for a row that is not a user, such as the empty row, the no-users row or the load-more
    // row.
    const auto user = _ListOfFriends.at(indexPath.row);
    const bool empty = _ListOfFriends.records.empty();
    // Once any user is listed, the first-page spinner is no longer needed.
    if (!empty) stopLoadIndicator();
    // Rows without a user get a status cell; the other rows fall through to a user cell.
    if (auto cell = pagedListStatusCell(empty, user != nullptr, localized("No users found."), _isDataset, _LoadIndicator))
        return cell;
    auto cell = IconLikeListViewCell::create();
    // The row index goes with the user, so the row's buttons refer to its place in `records`.
    cell->setUserIcon(user, true, indexPath.row, imageStore_, strongSelf<UserSearchViewController>());
    return cell;
}

void UserSearchViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                        kit::IndexPath indexPath) {
    // Backgrounds are set only on user rows and on the lone empty row; the load-more row keeps its
    // own look.
    if (_ListOfFriends.records.empty() || _ListOfFriends.at(indexPath.row))
        ListScreen::setRowBackground(cell, indexPath.row);
    // The captured handle is weak, so a delayed load-more does nothing once the screen is gone.
    listRequest_.rowShown(_ListOfFriends, indexPath.row, kMoreDelay, [weak = weakSelf<UserSearchViewController>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

void UserSearchViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                kit::IndexPath indexPath) {
    // Taps on rows that are not users do nothing.
    if (const auto user = _ListOfFriends.at(indexPath.row))
        pushUserPage(navigationController(), user->user_id(), OwnPage::ForSignedInUser);
}

// Following one row.

void UserSearchViewController::Push_FollowButton(kit::Button& sender) {
    // A failed follow and a failed unfollow both end in the same connection alert.
    pushRowFollow<UserSearchViewController>(strongSelf<UserSearchViewController>(), sender, _ListOfFriends.records,
                                            &UserSearchViewController::FollowConnectionDidFailReceive,
                                            &UserSearchViewController::FollowConnectionDidFailReceive);
}

void UserSearchViewController::followReply(const kit::Notification& n, int isFollow) {
    // The table reloads only when some listed user was updated.
    if (applyRowFollowReply(n, isFollow, _ListOfFriends.records)) UserSearchTable_->reloadData();
}

// A follow button stays disabled until the table is next reloaded.
void UserSearchViewController::FollowConnectionDidFailReceive(const kit::Notification& /*n*/) {
    showConnectionFailedAlert("");
}
