#include "community/IconLikeListViewController.h"

#include "community/IconLikeListViewCell.h"
#include "community/UserPageOpening.h"
#include "community/UserListEntries.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "lists/ListScreen.h"
#include "social/FacebookManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"

namespace {

constexpr int kJapan = 1;
constexpr double kAdHeight = 50;
constexpr double kFollowAllHeight = 44;

const char* titleKey(const std::string& type) {
    if (type == "follow") return "Following\u3000List";
    if (type == "follower") return "Follower List";
    if (type == "like") return "Likes";
    if (type == "facebook") return "Facebook";
    return "";
}

const char* likeMode(int contentsMode) {
    switch (contentsMode) {
    case 0: return "icon";
    case 1: return "wp";
    case 2: return "st";
    default: return nullptr;
    }
}

void showRefused(const std::string& message) {
    kit::AlertView::create(localized("Error"), localized(message), {}, "OK")->show();
}

void markMypageStale() {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "isNeedMypageReload");
    defaults.synchronize();
}

}  // namespace

// Building and showing.

void IconLikeListViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    allFollowButton_ = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(10, 5, bounds.width() - 20, 34));
    allFollowButton_->setTitle(localized("Follow all"));
    allFollowButton_->addTarget(strongSelf<IconLikeListViewController>(),
                                &IconLikeListViewController::PushAllFollowButton, kit::ControlEventTouchUpInside);
    root->addSubview(allFollowButton_);
    LikeListTable_ = kit::TableView::create(
        kit::Rect(0, kFollowAllHeight, bounds.width(), bounds.height() - kFollowAllHeight - kAdHeight));
    LikeListTable_->setRowHeight(62);
    LikeListTable_->setDataSource(weakSelf<kit::TableViewDataSource>());
    LikeListTable_->setDelegate(weakSelf<kit::TableViewDelegate>());
    root->addSubview(LikeListTable_);
    Ad_View_ = kit::View::create(kit::Rect(0, bounds.height() - kAdHeight, bounds.width(), kAdHeight));
    root->addSubview(Ad_View_);
    _loadIndicator = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    _loadIndicator->setCenter(kit::Point{bounds.width() / 2, kFollowAllHeight + 31});
    _loadIndicator->setHidesWhenStopped(true);
    root->addSubview(_loadIndicator);
    _MainActivityView = MainActivityView::create(bounds);
    root->addSubview(_MainActivityView);
}

void IconLikeListViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    if (getLocaleRegion() == kJapan) {
        Ad_View_->addSubview(returnAmoad(AppSettings::shared().value("post_amoad_site_id")));
    } else {
        _cellAdView = returnAdmob();
        if (_cellAdView) Ad_View_->addSubview(_cellAdView);
    }
    _initialized = true;
    _listofUserData.clear();
    _imageStore = ImageStore::initWithDelegate(weakSelf<ImageStoreDelegate>());
    _MainActivityView->setHidden(true);
    getDataToServer();
}

void IconLikeListViewController::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearOffPostTab();
    if (auto selected = LikeListTable_->indexPathForSelectedRow())
        LikeListTable_->deselectRowAtIndexPath(*selected, true);
    UVBaseViewController::viewWillAppear(animated);
}

void IconLikeListViewController::viewWillDisappear(bool animated) {
    stopLoadAdView();
    _imageStore->cancelAllConnections();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    listRequest_.forget();
    followAllRequest_.forget();
    UVBaseViewController::viewWillDisappear(animated);
}

void IconLikeListViewController::didReceiveMemoryWarning() { _imageStore->clearAllImages(); }

void IconLikeListViewController::stopLoadAdView() {
    if (getLocaleRegion() == kJapan || !_cellAdView) return;
    _cellAdView->removeFromSuperview();
    admobLoadStop(true, _cellAdView);
}

void IconLikeListViewController::restartLoadAdView() {
    if (!_initialized || getLocaleRegion() == kJapan || _cellAdView) return;
    _cellAdView = reinitializeAdmob();
    if (_cellAdView) Ad_View_->addSubview(_cellAdView);
}

// The list.

void IconLikeListViewController::getDataToServer() {
    _loadIndicator->setHidden(false);
    _loadIndicator->startAnimating();
    setTitle(localized(titleKey(Type_)));
    if (isFacebook()) {
        auto& defaults = kit::UserDefaults::standard();
        const auto stored = defaults.arrayForKey("facebook_friends_list");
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
    kit::Dict params{{"type", Type_}, {"page", std::to_string(Pages_)}, {"limit", std::to_string(kPageLimit)}};
    Handler finish = nullptr;
    std::string name;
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
    listRequest_.set(UVConnection::instance().sendRequest<IconLikeListViewController>(
        AppSettings::shared().apiURL("/user/search"), params, strongSelf<IconLikeListViewController>(), finish,
        name + "DidReceivesData", &IconLikeListViewController::uVConnectionDidFailReceive, name + "DidReceivesError"));
}

void IconLikeListViewController::sendFacebookFriends() {
    _FB_Fridneds = kit::UserDefaults::standard().arrayForKey("facebook_friends_list").value_or(kit::Array());
    kit::Array ids;
    for (const kit::Value& friendEntry : _FB_Fridneds) ids.push_back(friendEntry["id"].stringValue());
    listRequest_.set(UVConnection::instance().sendRequest<IconLikeListViewController>(
        AppSettings::shared().apiURL("/account/friends"),
        kit::Dict{{"account_type", "facebook"}, {"friend_ids", std::move(ids)}},
        strongSelf<IconLikeListViewController>(), &IconLikeListViewController::FacebookFriendsListDidReceivesData,
        "FacebookFriendsListDidReceivesData", &IconLikeListViewController::uVConnectionDidFailReceive,
        "FacebookFriendsListDidReceivesError"));
}

void IconLikeListViewController::loadmore() {
    ++Pages_;
    getDataToServer();
}

const kit::Dict* IconLikeListViewController::listResult(const kit::Notification& n, kit::Value& analyzed) {
    if (!listRequest_.answers(n)) return nullptr;
    listRequest_.forget();
    analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = analyzed.asDict();
    if (analyzed.isError()) {
        stopLoadIndicator();
        uVConnectionDidReceivesError();
        return nullptr;
    }
    if (!reply) return nullptr;
    if ((*reply)["status"].intValue() != 1) {
        stopLoadIndicator();
        reloadRepeatsFollowAll_ = false;
        showErrorPanel(2, replyMessageText(*reply));
        return nullptr;
    }
    _isLogin = (*reply)["token_status"].intValue() == 1;
    return reply;
}

void IconLikeListViewController::pageReply(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = listResult(n, analyzed);
    if (!reply) return;
    const kit::Value& result = (*reply)["result"];
    for (auto& user : userListEntries(result)) _listofUserData.push_back(std::move(user));
    all_count_ = result["count"].intValue();
    Pages_ = result["page"].intValue();
    _isDataset = true;
    _isMoreLoad = false;
    LikeListTable_->reloadData();
}

void IconLikeListViewController::FacebookFriendsListDidReceivesData(const kit::Notification& n) {
    kit::Value analyzed;
    const kit::Dict* reply = listResult(n, analyzed);
    if (!reply) return;
    const kit::Array* lists = (*reply)["result"]["lists"].asArray();
    auto users = userListEntries((*reply)["result"]);
    for (std::size_t i = 0; i < users.size(); ++i) {
        const std::string snsID = (*lists)[i]["sns_id"].stringValue();
        for (const kit::Value& friendEntry : _FB_Fridneds)
            if (friendEntry["id"].stringValue() == snsID) users[i]->setSns_user_name(friendEntry["name"].stringValue());
        _listofUserData.push_back(std::move(users[i]));
    }
    _isDataset = true;
    LikeListTable_->reloadData();
}

void IconLikeListViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (listRequest_.answers(n)) {
        listRequest_.forget();
        reloadRepeatsFollowAll_ = false;
    } else if (followAllRequest_.answers(n)) {
        followAllRequest_.forget();
        _MainActivityView->fadeOut();
        reloadRepeatsFollowAll_ = true;
    } else {
        return;
    }
    stopLoadIndicator();
    showErrorPanel(1, "");
}

void IconLikeListViewController::uVConnectionDidReceivesError() {
    reloadRepeatsFollowAll_ = false;
    showErrorPanel(1, "");
}

void IconLikeListViewController::showErrorPanel(int mode, const std::string& message) {
    if (auto app = AppDelegate::shared())
        app->errorAlertViewHidden(false, mode, strongSelf<ErrorAlertHost>(), message);
}

void IconLikeListViewController::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, 0, nullptr, "");
    if (reloadRepeatsFollowAll_)
        sendFollowAll();
    else
        getDataToServer();
}

void IconLikeListViewController::Push_ErrorAlertCloseButton(kit::Button& /*sender*/) {
    if (auto app = AppDelegate::shared()) app->errorAlertViewHidden(true, 0, nullptr, "");
}

void IconLikeListViewController::stopLoadIndicator() {
    _loadIndicator->stopAnimating();
    _loadIndicator->setHidden(true);
}

// The table.

int IconLikeListViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    const int users = static_cast<int>(_listofUserData.size());
    if (_isDataset && users > 0)
        _TableCellRow = users + (!isFacebook() && users < all_count_ ? 1 : 0);
    else
        _TableCellRow = 1;
    return _TableCellRow;
}

std::shared_ptr<kit::TableViewCell> IconLikeListViewController::tableViewCellForRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                                             kit::IndexPath indexPath) {
    const int users = static_cast<int>(_listofUserData.size());
    if (users == 0) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel("", _isDataset, _loadIndicator, Type_);
        return cell;
    }
    stopLoadIndicator();
    if (indexPath.row >= users) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    std::shared_ptr<IconLikeListViewCell> cell;
    if (isFacebook())
        cell = SNSFriendsCell::create();
    else
        cell = IconLikeListViewCell::create();
    cell->setUserIcon(_listofUserData[static_cast<std::size_t>(indexPath.row)], _isLogin, indexPath.row, _imageStore,
                      strongSelf<IconLikeListViewController>());
    return cell;
}

void IconLikeListViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& cell,
                                                          kit::IndexPath indexPath) {
    const int users = static_cast<int>(_listofUserData.size());
    if (indexPath.row < users) ListScreen::setRowBackground(cell, indexPath.row);
    if (isFacebook()) return;
    if (indexPath.row == _TableCellRow - 1 && indexPath.row != 1 && users < all_count_ && !_isMoreLoad) {
        _isMoreLoad = true;
        kit::performAfterDelay(kMoreDelay, [weak = weakSelf<IconLikeListViewController>()] {
            if (auto self = weak.lock()) self->loadmore();
        });
    }
}

void IconLikeListViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                  kit::IndexPath indexPath) {
    if (indexPath.row >= static_cast<int>(_listofUserData.size())) return;
    const int userID = _listofUserData[static_cast<std::size_t>(indexPath.row)]->user_id();
    pushUserPage(navigationController(), userID, OwnPage::ForSignedInUser);
}

// Following one row; several rows may wait at once, each under its own finish name.

void IconLikeListViewController::Push_FollowButton(kit::Button& sender) {
    const auto index = static_cast<std::size_t>(sender.tag());
    if (index >= _listofUserData.size()) return;
    sender.setEnabled(false);
    const UVUser& user = *_listofUserData[index];
    const bool unfollow = user.is_follow() == 1;
    const std::string tag = " " + std::to_string(sender.tag());
    if (unfollow)
        UVConnection::instance().sendRequest<IconLikeListViewController>(
            AppSettings::shared().apiURL("/user/unfollow"), kit::Dict{{"target_user_id", std::to_string(user.user_id())}},
            strongSelf<IconLikeListViewController>(), &IconLikeListViewController::UnFollowConnectionDidReceivesData,
            "UnFollowConnectionDidReceivesData" + tag,
            &IconLikeListViewController::UnFollowConnectionConnectionDidFailReceive, "FollowConnectionDidReceivesError");
    else
        UVConnection::instance().sendRequest<IconLikeListViewController>(
            AppSettings::shared().apiURL("/user/follow"), kit::Dict{{"target_user_id", std::to_string(user.user_id())}},
            strongSelf<IconLikeListViewController>(), &IconLikeListViewController::FollowConnectionDidReceivesData,
            "FollowConnectionDidReceivesData" + tag, &IconLikeListViewController::FollowConnectionDidFailReceive,
            "UnFollowConnectionDidReceivesError");
}

void IconLikeListViewController::followReply(const kit::Notification& n, int isFollow) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed, [] { kit::AlertView::create(localized("Connection failed."), "", {}, "OK")->show(); }, showRefused);
    if (reply) {
        const int target = (*reply)["result"]["target_user_id"].intValue();
        for (const auto& user : _listofUserData)
            if (user->user_id() == target) user->setIs_follow(isFollow);
        markMypageStale();
    }
    LikeListTable_->reloadData();
}

void IconLikeListViewController::FollowConnectionDidFailReceive(const kit::Notification& /*n*/) { followFailed(); }

void IconLikeListViewController::UnFollowConnectionConnectionDidFailReceive(const kit::Notification& /*n*/) {
    followFailed();
}

void IconLikeListViewController::followFailed() {
    kit::AlertView::create(localized("Connection failed."),
                           localized("We're afraid to ask you but please check your connection status and try again."),
                           {}, "OK")
        ->show();
    LikeListTable_->reloadData();
}

// Following everyone listed.

void IconLikeListViewController::PushAllFollowButton(kit::Button& /*sender*/) { sendFollowAll(); }

void IconLikeListViewController::sendFollowAll() {
    kit::Array ids;
    for (const auto& user : _listofUserData)
        if (user->is_follow() != 1) ids.push_back(std::to_string(user->user_id()));
    _MainActivityView->setHidden(false);
    followAllRequest_.set(UVConnection::instance().sendRequest<IconLikeListViewController>(
        AppSettings::shared().apiURL("/user/follows"), kit::Dict{{"target_user_ids", std::move(ids)}},
        strongSelf<IconLikeListViewController>(), &IconLikeListViewController::AllFollowConnectionDidReceivesData,
        "AllFollowConnectionDidReceivesData", &IconLikeListViewController::uVConnectionDidFailReceive,
        "AllFollowConnectionDidReceivesError"));
}

void IconLikeListViewController::AllFollowConnectionDidReceivesData(const kit::Notification& n) {
    followAllRequest_.forget();
    _MainActivityView->fadeOut();
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this] {
            reloadRepeatsFollowAll_ = true;
            showErrorPanel(1, "");
        },
        [this](const std::string& message) {
            showRefused(message);
            LikeListTable_->reloadData();
        });
    if (!reply) return;
    if (const kit::Array* followed = (*reply)["result"]["target_user_ids"].asArray()) {
        for (const kit::Value& id : *followed)
            for (const auto& user : _listofUserData)
                if (user->user_id() == id.intValue()) user->setIs_follow(1);
    }
    if (!_listofUserData.empty()) markMypageStale();
    LikeListTable_->reloadData();
}
