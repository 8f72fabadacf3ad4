// The user pages' table, capture likes, the web-address confirmation and the screens the rows open.
#include "community/HomeImageCell.h"
#include "community/HomeImageViewController.h"
#include "community/IconLikeListViewController.h"
#include "community/LikesListViewController.h"
#include "community/MypageItemListCell.h"
#include "community/ProfileCell.h"
#include "community/ProfileURLCell.h"
#include "community/UserPageCellFill.h"
#include "community/UserPageScreen.h"
#include "core/ActionRequest.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "core/ui/ActivityView.h"
#include "core/WebAddress.h"
#include "core/ui/LocalizedAlert.h"
#include "lists/DetailOpening.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

namespace {

// The strip's tag lets fillCaptureRow find the strip it already put in a reused capture cell, so
// each cell gets one strip, not a new one on every fill.
constexpr int kAdStripTag = 155;

// The order matches the indices of table_items_ and kRowHeights; kIcons to kStamps are the
// posted-items sections, the only ones with a title bar.
enum Section { kHeader, kProfile, kCaptures, kIcons, kWallpapers, kStamps };

// One height per Section. kProfile's 0 is never read, since the profile rows measure themselves.
// The capture row's 205 is the ad strip's top (155) plus its height (50).
constexpr double kRowHeights[] = {83, 0, 205, 85, 130, 90};

// Reuses a cell by the type's kReuseIdentifier or makes one; no selection style, because the row's
// buttons handle the taps, not the row.
template <class Cell>
std::shared_ptr<Cell> dequeue(kit::TableView& table) {
    auto cell = table.dequeueReusableCell<Cell>(Cell::kReuseIdentifier, [](const std::string&) { return Cell::create(); });
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

// The section count is the number of titles in table_items_, so only sections with a title are
// asked for.
int UserPageScreen::numberOfSectionsInTableView(kit::TableView& /*tableView*/) {
    return static_cast<int>(table_items_.size());
}

// The profile section gets its second row, the web address, only once the page's data is set;
// every other section has one row.
int UserPageScreen::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int section) {
    return section == kProfile && isDataset_ ? 2 : 1;
}

double UserPageScreen::tableViewHeightForRowAtIndexPath(kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    // The profile rows' heights come from user_. Other sections read kRowHeights, e.g. section 4
    // gives 130. A section outside 0 to 5 gives 0 instead of reading past the array.
    if (indexPath.section == kProfile)
        return indexPath.row == 0 ? profileCellHeight(user_) : profileURLCellHeight(user_);
    return indexPath.section >= 0 && indexPath.section < kSections ? kRowHeights[indexPath.section] : 0;
}

double UserPageScreen::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    // Only the posted-items sections (3 to 5) get the 40-point title bar; sections 0 to 2 get a
    // header height of 0.
    return section >= kIcons ? kSectionHeaderHeight : 0;
}

// The title bar: "mypage_section_bar.png" across the header's upper 30 points, the title in white
// on it; the table sizes the header, not the bar.
std::shared_ptr<kit::View> UserPageScreen::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/, int section) {
    // No header view for sections without a bar, and no index past the titles in table_items_.
    if (section < kIcons || section >= static_cast<int>(table_items_.size())) return nullptr;
    auto header = kit::View::create(kit::Rect(0, 0, 320, kSectionHeaderHeight));
    auto bar = kit::ImageView::create(kit::Rect(0, 0, 320, 30));
    header->addSubview(bar);
    bar->setImage(kit::Image::imageNamed("mypage_section_bar.png"));
    auto title = kit::Label::create(kit::Rect(5, 4, 200, 30), table_items_[static_cast<std::size_t>(section)]);
    title->setBackgroundColor(kit::Color::clear());
    title->setTextColor(kit::Color::white());
    bar->addSubview(title);
    return header;
}

std::shared_ptr<kit::TableViewCell> UserPageScreen::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                                   kit::IndexPath indexPath) {
    // The fills take the page as its UserPageTarget and wire the cells' buttons to it.
    auto page = strongSelf<UserPageTarget>();
    switch (indexPath.section) {
        case kHeader: return headerCell(tableView);
        case kProfile:
            if (indexPath.row == 0) {
                auto cell = dequeue<ProfileCell>(tableView);
                fillProfileCell(*cell, user_);
                return cell;
            } else {
                auto cell = dequeue<ProfileURLCell>(tableView);
                fillProfileURLCell(*cell, user_, page);
                return cell;
            }
        case kCaptures: {
            auto cell = dequeue<HomeImageCell>(tableView);
            fillHomeImageCell(*cell, user_, imageStore_, page);
            // A page whose kind has no captureRowTitle keeps the title the fill gave the cell.
            if (kind_.captureRowTitle) cell->title_label()->setText(localized(kind_.captureRowTitle));
            fillCaptureRow(*cell);
            return cell;
        }
        case kIcons: {
            auto cell = dequeue<MypageIconListCell>(tableView);
            fillPostedItems(*cell, lists_[0], imageStore_, page);
            return cell;
        }
        case kWallpapers: {
            auto cell = dequeue<MypageWPListCell>(tableView);
            fillPostedItems(*cell, lists_[1], imageStore_, page);
            return cell;
        }
        // Any section past kWallpapers gets a stamps cell.
        default: {
            auto cell = dequeue<MypageSTListCell>(tableView);
            fillPostedItems(*cell, lists_[2], imageStore_, page);
            return cell;
        }
    }
}

// The capture row's ad strip: a black view holding a turning white spinner, the ad on top of it.
void UserPageScreen::fillCaptureRow(kit::TableViewCell& cell) {
    auto content = cell.contentView();
    // A reused cell already holds its strip, found by tag; only a cell without one gets a new
    // strip and spinner.
    auto strip = content->viewWithTag(kAdStripTag);
    if (!strip) {
        strip = kit::View::create(kit::Rect(0, 155, 320, 50));
        strip->setBackgroundColor(kit::Color::black());
        strip->setTag(kAdStripTag);
        auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
        spinner->setCenter({160, 25});
        spinner->startAnimating();
        strip->addSubview(spinner);
        content->addSubview(strip);
    }
    // There is one cellAdView_, so it is moved into this cell's strip only when it sits elsewhere.
    // Added after the spinner, it lies on top of it.
    if (cellAdView_ && cellAdView_->superview() != strip) strip->addSubview(cellAdView_);
}

// Capture likes: the heart flips at once; a success reloads the page, which shows the stored
// state and count; a refusal or a failure puts the heart back as the page holds it.

void UserPageScreen::Push_HomeImageLikeButton(kit::Button& sender) {
    // The state is read before the flip at the end: a selected heart sends "/homeimage/nogood" and
    // then shows unselected, an unselected one sends "/homeimage/good".
    const bool liked = sender.isSelected();
    // The tag is the capture's id; below 1 the tap sends nothing and the heart stays as it is.
    if (sender.tag() < 1) return;  // a capture without an id
    auto self = strongSelf<UserPageScreen>();
    ActionRequest::send(liked ? "/homeimage/nogood" : "/homeimage/good",
                        kit::Dict{{"target_homeimage_id", std::to_string(sender.tag())}},
                        liked ? "NotDoGoodHomeImageDidReceivesData" : "DoGoodHomeImageDidReceivesData",
                        ActionRequest::toScreen(self, &UserPageScreen::likeDidReceive),
                        liked ? "NotDoGoodHomeImageDidReceivesError" : "DoGoodHomeImageDidReceivesError",
                        ActionRequest::toScreen(self, &UserPageScreen::likeDidFail));
    sender.setSelected(!liked);
}

void UserPageScreen::likeDidReceive(const kit::Notification& n) {
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    // successfulReply gives the reply only on success. An unreadable reply runs the first handler,
    // which opens the panel or the connection alert by the page's kind. A refusal runs the second,
    // which shows the server's message.
    const kit::Dict* reply = successfulReply(
        analyzed,
        [this] {
            if (kind_.unreadableLikeInPanel)
                showErrorPanel(ErrorPanelMode::ConnectionFailed, "");
            else
                actionFailed();
        },
        [this](const std::string& message) {
            showRefusal(message);
            activityView_->fadeOut();
        });
    // On success the page reload brings the stored state and count. Otherwise the table reload
    // redraws the heart from user_, undoing the flip.
    if (reply)
        reloadAfterAction();
    else
        user_table_->reloadData();
}

// A request that failed to arrive is treated like any failed action.
void UserPageScreen::likeDidFail(const kit::Notification& /*n*/) { actionFailed(); }

void UserPageScreen::showRefusal(const std::string& message) { showLocalizedAlert("Error", message, "OK"); }

// Reloading the table redraws every cell from the held state, which puts back changes made before
// the reply, such as a flipped heart.
void UserPageScreen::actionFailed() {
    showCheckConnectionAlert();
    activityView_->fadeOut();
    user_table_->reloadData();
}

// The web address, after a confirmation; only an http or https address opens.

void UserPageScreen::Push_URLButton() {
    // "No" is index 0 and "Yes" index 1, which alertViewClickedButtonAtIndex checks.
    auto alert = kit::AlertView::create(localized("Confirmation"), localized("Safari will start up."),
                                        weakSelf<kit::AlertViewDelegate>(), localized("No"), {localized("Yes")});
    alert->setTag(kind_.urlAlertTag);
    alert->show();
}

void UserPageScreen::alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) {
    // The alerts of the page's own, whose tags differ, are handed to the page.
    if (alert.tag() != kind_.urlAlertTag) {
        pageAlertClicked(alert, buttonIndex);
        return;
    }
    // Only "Yes", and only with a user loaded, goes on to the address.
    if (buttonIndex != 1 || !user_) return;
    // An address that kit::URL::parse rejects opens nothing.
    if (auto url = kit::URL::parse(user_->homepage_url().value_or(""))) openWebAddress(*url);
}

// The screens the rows open.

void UserPageScreen::push(std::shared_ptr<kit::ViewController> screen) {
    // Outside a navigation controller nothing is pushed.
    if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

void UserPageScreen::Push_FollowListButton(kit::Button& /*sender*/) { pushUserList("follow"); }

void UserPageScreen::Push_FollowerListButton(kit::Button& /*sender*/) { pushUserList("follower"); }

// Both lists are about listedUserID, which each page defines; the type is "follow" or "follower".
void UserPageScreen::pushUserList(const char* type) {
    auto list = IconLikeListViewController::create();
    list->setType(type);
    list->setID(listedUserID());
    push(list);
}

// The likes list is filtered by "good_user_id" with the id in decimal: user 42 gives the keyword
// "42".
void UserPageScreen::Push_LikeListButton(kit::Button& /*sender*/) {
    auto likes = LikesListViewController::create();
    likes->setIsFromUserPage(true);
    likes->setUserId(listedUserID());
    likes->setPage_title(localized("Likes"));
    likes->setKeyword_type("good_user_id");
    likes->setKeyword(std::to_string(listedUserID()));
    push(likes);
}

void UserPageScreen::presentCapture(int slot) {
    // Without a user or captures, or with a slot outside them (e.g. slot 3 of 3 captures), nothing
    // is presented.
    if (!user_ || !user_->homeImages() || slot < 0 || slot >= static_cast<int>(user_->homeImages()->size())) return;
    const kit::Value& capture = (*user_->homeImages())[static_cast<std::size_t>(slot)];
    auto viewer = HomeImageViewController::create();
    viewer->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    viewer->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    // The viewer gets the capture's "image" address and its "img_height".
    viewer->setImageURL(capture["image"].stringValue());
    viewer->setImageHeight(capture["img_height"].intValue());
    auto navigation = kit::NavigationController::create(viewer);
    navigation->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    navigation->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    presentViewController(navigation, true);
}

void UserPageScreen::Push_IconImage(kit::Button& sender) {
    // The tapped slot (tag 0 to 2) goes to pushDetail with the icons' id list; the wallpaper and
    // stamp taps below do the same with ids_[1] and ids_[2].
    pushDetail<AboutIconVIewController>(navigationController().get(), ids_[0], sender.tag(), std::nullopt);
}

void UserPageScreen::Push_WPImage(kit::Button& sender) {
    pushDetail<AboutWallPaperViewController>(navigationController().get(), ids_[1], sender.tag(), std::nullopt);
}

void UserPageScreen::Push_STImage(kit::Button& sender) {
    pushDetail<AboutStampViewController>(navigationController().get(), ids_[2], sender.tag(), std::nullopt);
}
