// Where the home screen leads: the full lists and rankings of its rows, the detail and user pages
// of their items, the search entry with its keyboard, the help page and the update alert.
#include "account/SettingDetailViewController.h"
#include "community/UserPageOpening.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/ReplyFields.h"
#include "core/StoreAddress.h"
#include "core/ui/Thumbnail.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutStampViewController.h"
#include "detail/AboutWallPaperViewController.h"
#include "foundation/UserDefaults.h"
#include "home/FirstViewController.h"
#include "home/TopAppListViewController.h"
#include "lists/CategorySearchListViewController.h"
#include "lists/DLRankingViewController.h"
#include "lists/IconListViewController.h"
#include "lists/StampDLRankingViewController.h"
#include "lists/StampListViewController.h"
#include "lists/UserRankingViewController.h"
#include "lists/WallpaperDLRankingViewController.h"
#include "lists/WallpaperListViewController.h"
#include "services/Analytics.h"
#include "ui/FirstResponder.h"
#include "ui/NavigationController.h"

namespace {

// Tag of the update alert, and the button index that counts as choosing to install.
constexpr int kUpdateAlertTag = 1;
constexpr int kUpdateAlertInstall = 1;

// Creates the list screen and lets the caller fill in its query before the screen is pushed.
template <class List>
std::shared_ptr<kit::ViewController> listWith(const std::function<void(ContentSearchQuery&)>& configure) {
    auto list = List::create();
    configure(*list);
    return list;
}

// A detail screen with the paging hand-off of the tapped row: the row's ids, the tapped place and
// the id there. A sender without an id at its place opens nothing.
template <class Detail>
std::shared_ptr<kit::ViewController> detailFor(kit::Button& sender, void (Detail::*setID)(std::int64_t)) {
    // The tapped button must also be a ThumbnailListIds to supply the row's ids, and its tag is
    // the tapped place. A missing list or an index without an id ends in null, which push ignores.
    const auto* row = dynamic_cast<const ThumbnailListIds*>(&sender);
    const UVReplyList ids = row ? row->id_array() : nullptr;
    const int index = sender.tag();
    const auto id = ReplyFields::recordIdAt(ids, index);
    if (!id) return nullptr;
    auto detail = Detail::create();
    detail->setIsShowPagingButton(true);
    detail->setDataIDArray(ids);
    detail->setArrayIndex(index);
    ((*detail).*setID)(*id);
    return detail;
}

}  // namespace

// A null screen or a missing navigation controller pushes nothing.
void FirstViewController::push(std::shared_ptr<kit::ViewController> screen) {
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(std::move(screen), true);
}

// Any page other than wallpapers or stamps opens the icon list.
void FirstViewController::openList(int page, const std::function<void(ContentSearchQuery&)>& configure) {
    if (page == kWallpaperPage) push(listWith<WallpaperListViewController>(configure));
    else if (page == kStampPage) push(listWith<StampListViewController>(configure));
    else push(listWith<IconListViewController>(configure));
}

// The all buttons.

void FirstViewController::ClickCellButton_NewIconList(kit::Button& /*sender*/) {
    // The new-items lists share scope "all" and mode "new"; they differ only in title and list
    // type.
    openList(kIconPage, [](ContentSearchQuery& list) {
        list.setPage_title(localized("New Icons"));
        list.setScope("all");
        list.setMode("new");
    });
}

void FirstViewController::ClickCellButton_WP_NewIconList(kit::Button& /*sender*/) {
    openList(kWallpaperPage, [](ContentSearchQuery& list) {
        list.setPage_title(localized("New wallpapers"));
        list.setScope("all");
        list.setMode("new");
    });
}

void FirstViewController::ClickCellButton_ST_NewIconList(kit::Button& /*sender*/) {
    openList(kStampPage, [](ContentSearchQuery& list) {
        list.setPage_title(localized("New Stamp"));
        list.setScope("all");
        list.setMode("new");
    });
}

// Rankings open without any query setup.
void FirstViewController::ClickCellButton_DLRanking(kit::Button& /*sender*/) { push(DLRankingViewController::create()); }

void FirstViewController::ClickCellButton_WP_DLRanking(kit::Button& /*sender*/) {
    push(WallpaperDLRankingViewController::create());
}

void FirstViewController::ClickCellButton_ST_DLRanking(kit::Button& /*sender*/) {
    push(StampDLRankingViewController::create());
}

void FirstViewController::ClickCellButton_Attention(kit::Button& sender) { openAttention(kIconPage, sender); }
void FirstViewController::ClickCellButton_WP_Attention(kit::Button& sender) { openAttention(kWallpaperPage, sender); }
void FirstViewController::ClickCellButton_ST_Attention(kit::Button& sender) { openAttention(kStampPage, sender); }

// The button's tag indexes the page's attention menus. For example, tag 3 with three menus is out
// of range and opens nothing.
void FirstViewController::openAttention(int page, const kit::Button& sender) {
    const auto& menus = pageRecord(page).attentionDataArray();
    const int index = sender.tag();
    if (index < 0 || static_cast<std::size_t>(index) >= menus->size()) return;
    const std::shared_ptr<UVTopMenu> menu = (*menus)[static_cast<std::size_t>(index)];
    if (!menu->keyword()) return;  // its id was refused
    // The menu is captured by reference, which holds because listWith calls the lambda before
    // openList returns.
    openList(page, [&menu](ContentSearchQuery& list) {
        list.setKeyword_type(menu->keyword_type());
        list.setKeyword(menu->keyword());
        list.setScope("all");
        list.setMode("attention");
        list.setPage_title(menu->title());
    });
}

void FirstViewController::ClickCellButton_UserRankIcon(kit::Button& /*sender*/) {
    push(UserRankingViewController::create());
}

void FirstViewController::ClickCellButton_CPIList(kit::Button& /*sender*/) { push(TopAppListViewController::create()); }

// The items.

void FirstViewController::ToSetPage(kit::Button& sender) {
    push(detailFor(sender, &AboutIconVIewController::setIconID));
}

void FirstViewController::ToWPSetPage(kit::Button& sender) {
    push(detailFor(sender, &AboutWallPaperViewController::setWallpaperID));
}

void FirstViewController::ToSTSetPage(kit::Button& sender) {
    push(detailFor(sender, &AboutStampViewController::setStampID));
}

// The tag is taken as the user id. Passing false always allows the own page for the signed-in
// user.
void FirstViewController::ToUserPage(kit::Button& sender) { openUserPage(sender.tag(), false); }

void FirstViewController::Push_HomeImage(kit::Button& sender) { openUserPage(sender.tag(), true); }

// The user's own page for their own id (for a home capture only while logged in), else the
// other user's page.
void FirstViewController::openUserPage(std::int64_t userID, bool ownPageOnlyWhenLoggedIn) {
    // A home capture tapped while logged out gets OwnPage::Never; any other case gets
    // OwnPage::ForSignedInUser.
    push(userPageFor(userID, isLogin_ || !ownPageOnlyWhenLoggedIn ? OwnPage::ForSignedInUser : OwnPage::Never));
}

// Help, search and keyboard.

void FirstViewController::pushGuideButton(kit::Button& /*sender*/) {
    // Opens the settings detail screen on page 1, without the tab bar.
    auto help = SettingDetailViewController::create();
    help->setPageID(1);
    help->setHidesBottomBarWhenPushed(true);
    push(help);
}

void FirstViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    static const char* const kChoices[] = {"カテゴリ別", "タグ別", "色別"};
    // Only rows 0 to 2 of the search section react; the row picks the analytics label and becomes
    // category_check, while the current page becomes contents_check.
    if (indexPath.section != 1 || indexPath.row < 0 || indexPath.row > 2) return;
    kit::Analytics::tagEvent("アイコン検索_TOP", kit::Dict{{"選択項目", kChoices[indexPath.row]}});
    auto index = CategorySearchListViewController::create();
    index->setCategory_check(indexPath.row);
    index->setContents_check(segMenuCheck_);
    push(index);
}

void FirstViewController::closeKeyboard(kit::Button& /*sender*/) {
    // Ending editing on the whole view dismisses the keyboard from whichever field has it.
    kit::FirstResponder::endEditing(*view());
}

bool FirstViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    // Empty text only closes the keyboard. Otherwise a keyword search opens in the list for the
    // current page.
    const std::string text = field.text();
    if (!text.empty())
        openList(segMenuCheck_, [&text](ContentSearchQuery& list) {
            list.setPage_title(localizedFormat("Search:%@", text));
            list.setKeyword(text);
            list.setKeyword_type("keyword");
            list.setMode("search");
        });
    // Cleared here so the next keyboard appearance scrolls the table again.
    isKeyboardShow_ = false;
    return true;
}

void FirstViewController::keyboardWasShown(const kit::Notification& n) {
    // Already shown: the table is not scrolled a second time.
    if (isKeyboardShow_) return;
    const double h = topTableView_->contentSize().height;
    const double y = topTableView_->contentOffset().y;
    const kit::Array* frame = n.userInfo[kit::kKeyboardFrameBeginUserInfoKey].asArray();
    // The keyboard height is the fourth value of the start frame when that has four values, else
    // the default height.
    const double k = frame && frame->size() == 4 ? (*frame)[3].doubleValue() : kit::kKeyboardHeight;
    double target = y + k - 30;
    // With y 200 and k 216, the target is 386. In region 1 it becomes 381 when more than 370 of
    // content lies below the offset, else 281.
    if (getLocaleRegion() == 1) target = h - y > 370 ? y + k - 35 : y + k - 135;
    topTableView_->setContentOffset({0, target}, true);
    isKeyboardShow_ = true;
}

void FirstViewController::keyboardWillBeHidden(const kit::Notification& /*n*/) {
    // Scrolls section 1 to the row whose index equals the count of listOfSearchItems_,
    // bottom-aligned.
    topTableView_->scrollToRowAtIndexPath({1, static_cast<int>(listOfSearchItems_.size())},
                                          kit::TableViewScrollPosition::Bottom, true);
    isKeyboardShow_ = false;
}

// The update alert: the stored version and the reply's are compared as numbers, not as dotted
// versions, because that is how the service numbers them.
void FirstViewController::checkNewVersion(const kit::Dict& reply) {
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
    // Both versions become floats, so "2.1" and "2.10" compare equal and show no alert.
    const auto installed = static_cast<float>(defaults.objectForKey("version").doubleValue());
    const auto available = static_cast<float>(reply["result"]["new_app_version"].doubleValue());
    if (!(installed < available) || !defaults.boolForKey("isShowUpdateAlert")) return;
    auto alert = kit::AlertView::create(localized("A new version is now available."), localized("Please install now."),
                                        weakSelf<kit::AlertViewDelegate>(), localized("Later"), {localized("Yes")});
    alert->setTag(kUpdateAlertTag);
    alert->show();
    // The flag is cleared after showing, so the alert cannot appear again until something sets it
    // back to true.
    defaults.setBool(false, "isShowUpdateAlert");
    defaults.synchronize();
}

void FirstViewController::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // Store confirmations go to storeAlertClicked; for the update alert only the install button
    // opens the store page.
    if (alert.tag() == kStoreAlertTag) return storeAlertClicked(buttonIndex);
    if (alert.tag() != kUpdateAlertTag || buttonIndex != kUpdateAlertInstall) return;
    openStoreAddress("https://itunes.apple.com/app/id" + AppSettings::shared().reviewStoreID());
}
