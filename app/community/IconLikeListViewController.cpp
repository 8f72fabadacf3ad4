/*
 * Runs the user list for one Type_ ("follow", "follower", "like" or "facebook") and ID_.
 * getDataToServer sends a page request; for Facebook it first sends the stored friend list, or
 * fetches a fresh one. Reply handlers pass through listResult into _listofUserData, whose rows the
 * table shows, asking for more pages as the last rows appear. Each row's follow button goes
 * through the shared row-follow code. "Follow all" sends one request covering every listed user
 * not yet followed. Failures open the app's error panel, whose reload either resends the list
 * request or repeats the follow-all, as reloadRepeatsFollowAll_ records.
 */
#include "community/IconLikeListViewController.h"

#include "community/IconLikeListViewCell.h"
#include "community/RowFollow.h"
#include "community/UserListEntries.h"
#include "community/UserPageOpening.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ReplyFields.h"
#include "core/ImageStore.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/MypageReload.h"
#include "core/PagedListCells.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/UserDefaults.h"
#include "lists/ListScreen.h"
#include "social/FacebookManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kFollowAllHeight = 44;

const char* titleKey(const std::string& type) {
    if (type == "follow") return "Following\u3000List";
    if (type == "follower") return "Follower List";
    if (type == "like") return "Likes";
    if (type == "facebook") return "Facebook";
    return "";
}

// Content modes 0, 1 and 2 name the kind of item liked. For any other value, the like request goes
// out with no mode parameter.
const char* likeMode(int contentsMode) {
    switch (contentsMode) {
    case 0: return "icon";
    case 1: return "wp";
    case 2: return "st";
    default: return nullptr;
    }
}

void showRefused(const std::string& message) { showLocalizedAlert("Error", message, "OK"); }

}  // namespace

// Building and showing.

void IconLikeListViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    // The button is inset 10 points on each side and is 34 high, inside the 44-point strip above
    // the table.
    allFollowButton_ = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(10, 5, bounds.width() - 20, 34));
    allFollowButton_->setTitle(localized("Follow all"));
    allFollowButton_->addTarget(strongSelf<IconLikeListViewController>(),
                                &IconLikeListViewController::PushAllFollowButton, kit::ControlEventTouchUpInside);
    root->addSubview(allFollowButton_);
    // The table fills what lies between the follow-all strip and the ad holder: the height minus
    // 44 minus kHolderHeight.
    LikeListTable_ = kit::TableView::create(
        kit::Rect(0, kFollowAllHeight, bounds.width(), bounds.height() - kFollowAllHeight - AbroadAdBanner::kHolderHeight));
    LikeListTable_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    LikeListTable_->setRowHeight(62);
    // The table holds the controller weakly as data source and delegate, so the table does not
    // keep it alive.
    LikeListTable_->setDataSource(weakSelf<kit::TableViewDataSource>());
    LikeListTable_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(LikeListTable_);
    Ad_View_ = kit::View::create(kit::Rect(0, bounds.height() - AbroadAdBanner::kHolderHeight, bounds.width(), AbroadAdBanner::kHolderHeight));
    Ad_View_->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    root->addSubview(Ad_View_);
    _loadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    // The indicator sits at y 75 (44 + 31), half of the 62-point row height below the strip, so it
    // is centred on the first row.
    _loadIndicator->setCenter(kit::Point{bounds.width() / 2, kFollowAllHeight + 31});
    _loadIndicator->setHidesWhenStopped(true);
    root->addSubview(_loadIndicator);
    _MainActivityView = MainActivityView::create(bounds);
    root->addSubview(_MainActivityView);
}

void IconLikeListViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Only the Japan region adds the amoad view; the banner below is set up in every region.
    if (getLocaleRegion() == kRegionJapan)
        Ad_View_->addSubview(returnAmoad(AppSettings::shared().value("post_amoad_site_id")));
    banner_.makeAtLoad(*this, *Ad_View_);
    // The list is reset before the first request, so page numbering starts afresh for each load of
    // the view.
    _listofUserData.restart();
    _imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    // The full-screen activity view stays hidden until a follow-all is sent.
    _MainActivityView->setHidden(true);
    getDataToServer();
}

void IconLikeListViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearOffPostTab();
    if (auto selected = LikeListTable_->indexPathForSelectedRow())
        LikeListTable_->deselectRowAtIndexPath(*selected, true);
    // listRequest_ decides from its own state whether the list request must be resent on return;
    // screenLeft in viewWillDisappear feeds that state.
    if (listRequest_.resendOnReturn()) getDataToServer();
    UVBaseViewController::viewWillAppear(animated);
}

void IconLikeListViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    // Image loads are cancelled and this screen stops observing notifications, so no replies reach
    // it while it is away.
    _imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    listRequest_.screenLeft();
    UVBaseViewController::viewWillDisappear(animated);
}

void IconLikeListViewController::didReceiveMemoryWarning() { _imageStore->clearAllImages(); }

void IconLikeListViewController::stopLoadAdView() { banner_.stop(*this); }

void IconLikeListViewController::restartLoadAdView() { banner_.restart(*this, *Ad_View_); }

// The list.

void IconLikeListViewController::getDataToServer() {
    _loadIndicator->setHidden(false);
    _loadIndicator->startAnimating();
    // The title is set on every request, page loads included, from the type's localized key.
    setTitle(localized(titleKey(Type_)));
    if (isFacebook()) {
        auto& defaults = kit::UserDefaults::standard();
        const auto stored = defaults.arrayForKey("facebook_friends_list");
        // A stored, non-empty friend list is sent straight away. A missing or empty list first
        // asks Facebook for a new one.
        if (stored && !stored->empty()) {
            sendFacebookFriends();
            return;
        }
        // The list comes from Facebook first; the request waits for it, stored or not.
        FacebookManager::sharedManager().getFriendsList([weak = weakSelf<IconLikeListViewController>()](bool) {
            if (auto self = weak.lock()) self->sendFacebookFriends();
        });
        return;
    }
    using Handler = void (IconLikeListViewController::*)(const kit::Notification&);
    kit::Dict params{
        {"type", Type_}, {"page", std::to_string(_listofUserData.page)}, {"limit", std::to_string(kPageLimit)}};
    Handler finish = nullptr;
    std::string name;
    // Follow lists are keyed by target_user_id. Like lists use target_id plus the content mode.
    if (Type_ == "follow" || Type_ == "follower") {
        params.set("target_user_id", std::to_string(ID_));
        finish = Type_ == "follow" ? &IconLikeListViewController::FollowListDidReceivesData
                                   : &IconLikeListViewController::FollowerListDidReceivesData;
        name = Type_ == "follow" ? "FollowList" : "FollowerList";
    } else if (Type_ == "like") {
        params.set("target_id", std::to_string(ID_));
        if (const char* mode = likeMode(_contentsMode)) params.set("mode", mode);
        finish = &IconLikeListViewController::LikeListDidReceivesData;
        name = "LikeList";
    } else {
        return;
    }
    // The notification names are built from name. For example, "FollowList" gives
    // "FollowListDidReceivesData" and "FollowListDidReceivesError". Every list type shares one
    // failure handler.
    listRequest_.sent(UVConnection::instance().sendRequest<IconLikeListViewController>(
        AppSettings::shared().apiURL("/user/search"), params, strongSelf<IconLikeListViewController>(), finish,
        name + "DidReceivesData", &IconLikeListViewController::uVConnectionDidFailReceive, name + "DidReceivesError"));
}

void IconLikeListViewController::sendFacebookFriends() {
    _FB_Fridneds = kit::UserDefaults::standard().arrayForKey("facebook_friends_list").value_or(kit::Array());
    kit::Array ids;
    for (const kit::Value& friendEntry : _FB_Fridneds)
        if (const auto id = ReplyFields::recordId(friendEntry["id"])) ids.push_back(std::to_string(*id));
    listRequest_.sent(UVConnection::instance().sendRequest<IconLikeListViewController>(
        AppSettings::shared().apiURL("/account/friends"),
        kit::Dict{{"account_type", "facebook"}, {"friend_ids", std::move(ids)}},
        strongSelf<IconLikeListViewController>(), &IconLikeListViewController::FacebookFriendsListDidReceivesData,
        "FacebookFriendsListDidReceivesData", &IconLikeListViewController::uVConnectionDidFailReceive,
        "FacebookFriendsListDidReceivesError"));
}

void IconLikeListViewController::loadmore() {
    // When nextPage reports false, no request is sent.
    if (!_listofUserData.nextPage()) return;
    getDataToServer();
}

const kit::Dict* IconLikeListViewController::listResult(const kit::Notification& n, kit::Value& analyzed) {
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // A notification that does not answer the running list request is dropped here, so a late
    // reply cannot fill the list.
    if (!listRequest_.take(n)) return nullptr;
    // A reply that cannot be analysed opens the connection panel. A refusal from the server shows
    // its message. In both cases the panel's reload resends the list, not the follow-all.
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this] {
            stopLoadIndicator();
            uVConnectionDidReceivesError();
        },
        [this](const std::string& message) {
            stopLoadIndicator();
            reloadRepeatsFollowAll_ = false;
            showErrorPanel(ErrorPanelMode::ServiceMessage, message);
        });
    // Each successful reply updates the login state. A token_status of 1 enables the follow
    // buttons of rows built after it.
    if (reply) _isLogin = (*reply)["token_status"].integerValue() == 1;
    return reply;
}

void IconLikeListViewController::pageReply(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = listResult(n, analyzed);
    if (!reply) return;
    const kit::Value& result = (*reply)["result"];
    // The page's entries are appended with the total count the server reports, then the table is
    // redrawn.
    _listofUserData.appendPage(result["lists"], result["count"].integerValue(), userListEntry);
    _isDataset = true;
    LikeListTable_->reloadData();
}

void IconLikeListViewController::FacebookFriendsListDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = listResult(n, analyzed);
    if (!reply) return;
    // The Facebook list has no paging: its count is what it holds.
    _listofUserData.appendPage((*reply)["result"]["lists"], 0, [this](const kit::Value& entry) {
        auto user = userListEntry(entry);
        const auto snsID = ReplyFields::recordId(entry["sns_id"]);
        // Each listed user is compared with every stored friend. The name of the last matching
        // friend wins, and a user with no match keeps no Facebook name.
        for (const kit::Value& friendEntry : _FB_Fridneds)
            if (snsID && ReplyFields::namesRecord(*snsID, friendEntry["id"]))
                user->setSns_user_name(friendEntry["name"].stringValue());
        return user;
    });
    _listofUserData.pageApplied(_listofUserData.size());
    _isDataset = true;
    LikeListTable_->reloadData();
}

// A failed list request makes reload resend the list. A failed follow-all hides the activity view
// and makes reload repeat it. Any other notification is ignored.
void IconLikeListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (listRequest_.take(n)) {
        reloadRepeatsFollowAll_ = false;
    } else if (followAllRequest_.answers(n)) {
        followAllRequest_.forget();
        _MainActivityView->fadeOut();
        reloadRepeatsFollowAll_ = true;
    } else {
        return;
    }
    stopLoadIndicator();
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void IconLikeListViewController::uVConnectionDidReceivesError() {
    reloadRepeatsFollowAll_ = false;
    showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
}

void IconLikeListViewController::showErrorPanel(ErrorPanelMode mode, const std::string& message) {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
}

void IconLikeListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
    // This is the choice recorded by whichever failure last opened the panel.
    if (reloadRepeatsFollowAll_)
        sendFollowAll();
    else
        getDataToServer();
}

void IconLikeListViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
}

void IconLikeListViewController::stopLoadIndicator() {
    _loadIndicator->stopAnimating();
    _loadIndicator->setHidden(true);
}

// The table.

int IconLikeListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return _listofUserData.countRows();
}

std::shared_ptr<kit::TableViewCell> IconLikeListViewController::tableViewCellForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                                             kit::IndexPath indexPath) {
    const auto user = _listofUserData.at(indexPath.row);
    const bool empty = _listofUserData.records.empty();
    // The indicator stops once any user has arrived.
    if (!empty) stopLoadIndicator();
    // There can be more rows than records. A row with no user gets a status cell from
    // pagedListStatusCell instead of a user row.
    if (auto cell = pagedListStatusCell(empty, user != nullptr, "", _isDataset, _loadIndicator, Type_)) return cell;
    std::shared_ptr<IconLikeListViewCell> cell;
    // A new cell is built for every row, with no reuse. This is what the cell's one-way disabling
    // of the follow button relies on.
    if (isFacebook())
        cell = SNSFriendsCell::create();
    else
        cell = IconLikeListViewCell::create();
    cell->setUserIcon(user, _isLogin, indexPath.row, _imageStore, strongSelf<IconLikeListViewController>());
    return cell;
}

void IconLikeListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                          kit::IndexPath indexPath) {
    // Only user rows get the alternating background. Showing a row may schedule loadmore after
    // kMoreDelay, and the weak capture turns that into nothing if the screen is gone.
    if (_listofUserData.at(indexPath.row)) ListScreen::setRowBackground(cell, indexPath.row);
    listRequest_.rowShown(_listofUserData, indexPath.row, kMoreDelay,
                          [weak = weakSelf<IconLikeListViewController>()] {
                              if (auto self = weak.lock()) self->loadmore();
                          });
}

void IconLikeListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                  kit::IndexPath indexPath) {
    // Selecting a status row, which has no user, does nothing.
    if (const auto user = _listofUserData.at(indexPath.row))
        pushUserPage(navigationController(), user->user_id(), OwnPage::ForSignedInUser);
}

// Following one row.

void IconLikeListViewController::Push_FollowButton(kit::Button& sender) {
    // The sender carries its row as its tag, set in IconLikeListViewCell::fill, and records is the
    // vector that row indexes.
    pushRowFollow<IconLikeListViewController>(strongSelf<IconLikeListViewController>(), sender,
                                              _listofUserData.records,
                                              &IconLikeListViewController::FollowConnectionDidFailReceive,
                                              &IconLikeListViewController::UnFollowConnectionConnectionDidFailReceive);
}

void IconLikeListViewController::followReply(const kit::Notification& n, int isFollow) {
    // The my page is marked stale only when the reply was applied; the table is redrawn either
    // way.
    if (applyRowFollowReply(n, isFollow, _listofUserData.records)) markMypageStale();
    LikeListTable_->reloadData();
}

void IconLikeListViewController::FollowConnectionDidFailReceive(const kit::Notification& /*n*/) { followFailed(); }

void IconLikeListViewController::UnFollowConnectionConnectionDidFailReceive(const kit::Notification& /*n*/) {
    followFailed();
}

// Redrawing puts the follow buttons back to the stored follow state after the alert.
void IconLikeListViewController::followFailed() {
    showCheckConnectionAlert();
    LikeListTable_->reloadData();
}

// Following everyone listed.

void IconLikeListViewController::PushAllFollowButton(kit::Button& /*sender*/) { sendFollowAll(); }

void IconLikeListViewController::sendFollowAll() {
    kit::Array ids;
    for (const auto& user : _listofUserData.records)
        if (user->is_follow() != 1 && user->user_id() >= 1) ids.push_back(std::to_string(user->user_id()));
    _MainActivityView->setHidden(false);
    const auto self = strongSelf<IconLikeListViewController>();
    // A failure reaches uVConnectionDidFailReceive, which recognises it through
    // followAllRequest_.answers.
    followAllRequest_.set(ActionRequest::send(
        "/user/follows", kit::Dict{{"target_user_ids", std::move(ids)}}, "AllFollowConnectionDidReceivesData",
        ActionRequest::toScreen(self, &IconLikeListViewController::AllFollowConnectionDidReceivesData),
        "AllFollowConnectionDidReceivesError",
        ActionRequest::toScreen(self, &IconLikeListViewController::uVConnectionDidFailReceive)));
}

void IconLikeListViewController::AllFollowConnectionDidReceivesData(const kit::Notification& n) {
    // The request is forgotten first, so the failure handler no longer treats it as running.
    followAllRequest_.forget();
    _MainActivityView->fadeOut();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this] {
            // A reply that cannot be analysed makes the panel's reload repeat the follow-all.
            reloadRepeatsFollowAll_ = true;
            showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
        },
        [this](const std::string& message) {
            showRefused(message);
            LikeListTable_->reloadData();
        });
    if (!reply) return;
    // Only the IDs the server returns are marked followed, each matched to the records through
    // namesRecord.
    if (const kit::Array* followed = (*reply)["result"]["target_user_ids"].asArray()) {
        for (const kit::Value& id : *followed)
            for (const auto& user : _listofUserData.records)
                if (ReplyFields::namesRecord(user->user_id(), id)) user->setIs_follow(1);
    }
    // The my page is marked stale whenever the list holds anyone, even if no ID came back.
    if (!_listofUserData.records.empty()) markMypageStale();
    LikeListTable_->reloadData();
}
