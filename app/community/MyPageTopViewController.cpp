/*
 * Runs the own page's life cycle on top of UserPageScreen: loading the view marks the page stale
 * and adds the Settings bar button, and each appearance reloads only while the stale flag is
 * raised. A page reply either asks for login or records which social accounts are linked, and
 * those flags later decide whether sharing must link first. The header row is a reused
 * MyPageTopCell filled from the current user. Buttons push the settings, editor and content lists,
 * and a capture button opens an action sheet whose sharing entries are implemented in
 * MyPageTopViewControllerSharing.cpp.
 */
#include "community/MyPageTopViewController.h"

#include "account/LoginViewController.h"
#include "account/ScreenClass.h"
#include "account/SettingViewController.h"
#include "community/MyPageContentsListViewController.h"
#include "community/MyPageEditViewController.h"
#include "community/MyPageTopCell.h"
#include "community/UserPageCellFill.h"
#include "core/AppDelegate.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationItem.h"
#include "ui/Window.h"

namespace {

// User-defaults key that carries the stale flag across screens and launches.
constexpr const char* kStaleKey = "isNeedMypageReload";

// Describes the own page to UserPageScreen; the URL alert tag is shared with the header so both
// use the same alert number.
const UserPageKind kOwnPage{
    .guideKey = "FirstMypageRead",
    .guideText = "Edit your profile and show the captures of your home screen.",
    .screenTag = "マイページ",
    .itemTitles = {"Icon you posted", "Wallpaper you posted", "Stamp you posted"},
    .captureRowTitle = "Home screen capture",
    .urlAlertTag = MyPageTopViewController::kURLAlertTag,
    .unreadableLikeInPanel = false,
};

// Writes the flag and synchronizes at once so a later read of the defaults sees it.
void setStale(bool stale) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(stale, kStaleKey);
    defaults.synchronize();
}

}  // namespace

MyPageTopViewController::MyPageTopViewController() : UserPageScreen(kOwnPage) { setTitle(localized("Mypage")); }

void MyPageTopViewController::viewDidLoad() {
    // Raised before the base set-up so the first willAppear always loads the page.
    setStale(true);
    UserPageScreen::viewDidLoad();
    navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
        localized("Settings"), kit::BarButtonItemStyle::Plain, strongSelf<MyPageTopViewController>(),
        &MyPageTopViewController::pushSettingButton));
}

// The reload rule: a load only when something may have changed since.
void MyPageTopViewController::willAppear() {
    showGuideIfUnread();
    // The table jumps to the top without animation on every appearance, before any reload starts.
    user_table()->setContentOffset({0, 0}, false);
    // Example: first appearance after viewDidLoad reads true and loads, then the flag is lowered;
    // a later appearance with the flag still false shows the page as it was.
    if (kit::UserDefaults::standard().boolForKey(kStaleKey)) getDataToServer();
    setStale(false);
}

void MyPageTopViewController::pageReplied(const kit::Dict& /*reply*/, const kit::Value& result) {
    auto app = AppDelegate::shared();
    // With no valid login the reply is not used: the login alert is shown and the flags keep their
    // previous values.
    if (!isLogin_) {
        auto alert = kit::AlertView::create(localized("Error"), localized("You have to login from here."),
                                            weakSelf<kit::AlertViewDelegate>(), localized("Cancel"),
                                            {localized("Login")});
        alert->setTag(kLoginAlertTag);
        alert->show();
        return;
    }
    // The app delegate can be absent; then only the flags below are updated.
    if (app) {
        app->dispLoginMenu(false);
        app->NotConnectTabMenu(true);
    }
    // The flags follow each reply: a kind no longer listed is no longer linked.
    isFBLogin_ = isTWLogin_ = false;
    // A missing or non-array "lists" leaves both flags false; account types other than these two
    // are ignored.
    if (const kit::Array* linked = result["account"]["lists"].asArray())
        for (const kit::Value& account : *linked) {
            const std::string type = account["account_type"].stringValue();
            if (type == "twitter") isTWLogin_ = true;
            if (type == "facebook") isFBLogin_ = true;
        }
}

void MyPageTopViewController::pageAlertClicked(kit::AlertView& alert, int buttonIndex) {
    if (alert.tag() != kLoginAlertTag) return;
    // Index 1 is the Login entry given after Cancel; it pushes login with this screen class as the
    // place to return to.
    if (buttonIndex == 1) {
        auto login = LoginViewController::create();
        login->setBackClass(screenClass<MyPageTopViewController>());
        login->setHidesBottomBarWhenPushed(true);
        push(login);
    } else if (auto app = AppDelegate::shared()) {
        // Any other index, Cancel included, sends the app to its first view.
        app->toFirstView();
    }
}

std::shared_ptr<kit::TableViewCell> MyPageTopViewController::headerCell(kit::TableView& tableView) {
    // Cells are reused under "TOP" and created only when none is free, so the fill below runs
    // every time to replace stale content.
    auto cell = tableView.dequeueReusableCell<MyPageTopCell>(
        "TOP", [](const std::string&) { return MyPageTopCell::create(); });
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    fillMyPageTopCell(*cell, user_, imageStore_, strongSelf<UserPageTarget>());
    return cell;
}

// The listed user is always the signed-in one taken from the connection, never a user passed in.
std::int64_t MyPageTopViewController::listedUserID() const { return UVConnection::instance().getUserID(); }

void MyPageTopViewController::pushSettingButton() { push(SettingViewController::create()); }

void MyPageTopViewController::Push_Edit_Button(kit::Button& /*sender*/) { push(MyPageEditViewController::create()); }

void MyPageTopViewController::openContents(int kind) {
    auto list = MyPageContentsListViewController::create();
    list->setContents_check(kind);
    push(list);
}

void MyPageTopViewController::Push_IconMoreButton(kit::Button& /*sender*/) { openContents(0); }
void MyPageTopViewController::Push_WPMoreButton(kit::Button& /*sender*/) { openContents(1); }
void MyPageTopViewController::Push_STMoreButton(kit::Button& /*sender*/) { openContents(2); }

// A capture's sheet: its viewer, then the sharing entries.
void MyPageTopViewController::Push_HomeImage(kit::Button& sender) {
    auto sheet = kit::ActionSheet::create(localized("Home screen capture"), weakSelf<kit::ActionSheetDelegate>(),
                                          localized("Cancel"), std::nullopt,
                                          {localized("Expanding Capture"), localized("Share on Facebook"),
                                           localized("Share on Twitter"), localized("Share on Instagram")});
    sheet->setTag(kCaptureSheetTag);
    auto window = view()->window();
    sheet->showInView(window ? std::static_pointer_cast<kit::View>(window) : view());
    // The pressed button's tag is kept as the slot index that the sheet's entries later read
    // through captureAt.
    home_index_ = sender.tag();
}

void MyPageTopViewController::actionSheetClickedButtonAtIndex(kit::ActionSheet& sheet, int buttonIndex) {
    if (sheet.tag() != kCaptureSheetTag) return;
    // Each index runs at most one action; any index outside 0 to 3 does nothing.
    if (buttonIndex == 0) presentCapture(home_index_);
    if (buttonIndex == 1) shareOnFacebook();
    if (buttonIndex == 2) shareOnTwitter();
    if (buttonIndex == 3) shareOnInstagram();
}
