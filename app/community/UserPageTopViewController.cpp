// Another user's page: its request, header row, following and the screens only it opens.
#include "community/UserPageTopViewController.h"

#include "community/UserPageCellFill.h"
#include "community/UserPageContentsListViewController.h"
#include "community/UserPageTopCell.h"
#include "core/ActionRequest.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationItem.h"

namespace {

// UserPageScreen keeps a reference to its kind, so this object lives for the whole program. With
// no capture title the cell keeps its own, the web-address alert uses tag 3, and an unreadable
// like reply opens the error panel.
const UserPageKind kUserPage{
    .guideKey = "FirstUserPageRead",
    .guideText = "Follow the user you like, and see the user's captures and items.",
    .screenTag = "ユーザーページ",
    .itemTitles = {"Public icon", "Public Wallpaper", "Public Stamp"},
    .captureRowTitle = nullptr,
    .urlAlertTag = UserPageTopViewController::kURLAlertTag,
    .unreadableLikeInPanel = true,
};

}  // namespace

UserPageTopViewController::UserPageTopViewController() : UserPageScreen(kUserPage) {
    setTitle(localized("User page"));
}

// The shared set-up runs first, then the report field is made with this page as its delegate, then
// the page load goes out, once per view set-up.
void UserPageTopViewController::viewDidLoad() {
    UserPageScreen::viewDidLoad();
    report_.makeField(weakSelf<kit::TextFieldDelegate>());
    getDataToServer();
}

// The guide is checked on every appearance, after the ads restart.
void UserPageTopViewController::willAppear() { showGuideIfUnread(); }

kit::Dict UserPageTopViewController::target() const {
    // The user id in decimal; the page load and the follow requests send it.
    return kit::Dict{{"target_user_id", std::to_string(userID_)}};
}

kit::Dict UserPageTopViewController::pageLoadParams() const { return target(); }

// Each successful load puts a new "Report" button, usable while the login is valid.
void UserPageTopViewController::pageShown() {
    // A new button for each successful load, enabled by the login state of that load.
    auto report = kit::BarButtonItem::create(localized("Report"), kit::BarButtonItemStyle::Plain,
                                             strongSelf<UserPageTopViewController>(),
                                             &UserPageTopViewController::showActionSheet);
    report->setEnabled(isLogin_);
    navigationItem().setRightBarButtonItem(report);
}

std::shared_ptr<kit::TableViewCell> UserPageTopViewController::headerCell(kit::TableView& tableView) {
    // The cell is reused under the identifier "TOP".
    auto cell = tableView.dequeueReusableCell<UserPageTopCell>(
        "TOP", [](const std::string&) { return UserPageTopCell::create(); });
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    fillUserPageTopCell(*cell, user_, isLogin_, imageStore_, strongSelf<UserPageTarget>());
    return cell;
}

// Following: the button waits disabled for the reply; a success reloads the page.

void UserPageTopViewController::Push_FollowButton(kit::Button& sender) {
    // The button is disabled before anything else, so a second tap can't send a second request
    // while one waits; with no user loaded nothing is sent.
    sender.setEnabled(false);
    if (!user_) return;
    // is_follow() equal to 1 means following, so the tap sends "/user/unfollow"; any other value
    // sends "/user/follow".
    const bool following = user_->is_follow() == 1;
    auto self = strongSelf<UserPageTopViewController>();
    ActionRequest::send(following ? "/user/unfollow" : "/user/follow", target(),
                        following ? "UnFollowConnectionDidReceivesData" : "FollowConnectionDidReceivesData",
                        ActionRequest::toScreen(self, &UserPageTopViewController::FollowConnectionDidReceivesData),
                        following ? "UnFollowConnectionDidReceivesError" : "FollowConnectionDidReceivesError",
                        ActionRequest::toScreen(self, &UserPageTopViewController::FollowConnectionDidFailReceive));
}

void UserPageTopViewController::FollowConnectionDidReceivesData(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // Only success reloads the page. An unreadable reply gets the connection alert and a table
    // reload, and a refusal gets only the server's message.
    if (successfulReply(analyzed, [this] { actionFailed(); }, [](const std::string& message) { showRefusal(message); }))
        reloadAfterAction();
}

void UserPageTopViewController::FollowConnectionDidFailReceive(const kit::Notification& /*n*/) { actionFailed(); }

// The screens only this page opens.

void UserPageTopViewController::Push_HomeImage(kit::Button& sender) { presentCapture(sender.tag()); }

// kind 0 is icons, 1 wallpapers and 2 stamps, passed on with the user's id.
void UserPageTopViewController::openContents(int kind) {
    auto list = UserPageContentsListViewController::create();
    list->setContents_check(kind);
    list->setUser_id(userID_);
    push(list);
}

void UserPageTopViewController::Push_IconMoreButton(kit::Button& /*sender*/) { openContents(0); }
void UserPageTopViewController::Push_WPMoreButton(kit::Button& /*sender*/) { openContents(1); }
void UserPageTopViewController::Push_STMoreButton(kit::Button& /*sender*/) { openContents(2); }

bool UserPageTopViewController::textFieldShouldReturn(kit::TextField& field) {
    // The return key closes the keyboard.
    field.resignFirstResponder();
    return true;
}
