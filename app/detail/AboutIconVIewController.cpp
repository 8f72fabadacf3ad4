/*
 * Supplies the icon specifics to DetailViewController: the iconKind table of request paths, reply
 * handler names, texts and analytics tags; reading the icon from the detail reply; the top and
 * related-wallpaper cells; and the screens that the main action, a related wallpaper, edit,
 * category and tag lists open. takeResult sets icon_, which the cells and most actions read and
 * check for nil, so before a reply they show blank rows or do nothing.
 */
#include "detail/AboutIconVIewController.h"

#include "core/Localized.h"
#include "core/UVIcon.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconImage.h"
#include "detail/AboutWallPaperViewController.h"
#include "detail/IconTopcell.h"
#include "detail/RelatedWPListCell.h"
#include "lists/CategoryIconListViewController.h"
#include "lists/IconListViewController.h"
#include "posting/PostIconMainViewController.h"
#include "services/Analytics.h"
#include "shortcut/LinkIconTopViewController.h"
#include "social/FacebookManager.h"
#include "ui/Button.h"
#include "ui/Label.h"

const DetailKind& AboutIconVIewController::iconKind() {
    // Built on the first call and shared by every icon screen; fields left out keep DetailKind's
    // default member values, several of which the stamp kind sets.
    static const DetailKind kind{
        .contentsMode = 0,
        .guestItem = GuestItem::Icon,
        .idKey = "target_icon_id",
        .commentMode = "icon",
        .detail = {"/icon/detail", "AbouIconuVConnectionDidReceivesData", "AbouIconuVConnectionDidReceivesError"},
        .like = {"/icon/good", "DoLikeDidReceivesData", "DoLikeDidReceivesError"},
        .unlike = {"/icon/nogood", "DoNotLikeDidReceivesData", "DoNotLikeDidReceivesError"},
        .deleteComment = {"/comment/delete", "CommentDeleteDidReceivesData", "CommentDeleteDidReceivesError"},
        .deleteItem = {"/icon/delete", "IconDeleteDidReceivesData", "IconDeleteDidReceivesError"},
        .report = {"/icon/report", "DoReportDeleteDidReceivesData", "DoReportDidReceivesError"},
        .title = "Details of the icon",
        .notFound = "Icon not found.",
        .privateText = "This is a Private icon.",
        .examinationText = "This icon is under examination.",
        .mainActionTitle = "Set up link",
        .relatedTitle = "Related wallpaper",
        .editText = "Edit the icon",
        .deleteText = "Delete the icon",
        .deletedText = "The icon was successfully deleted.",
        .shareText = "Recommend this icon ☆",
        .previewPath = "/icon/preview/",
        .guideKey = "FirstAboutIconRead",
        .adPage = "detail.html",
        .screenTag = "アイコン詳細",
        .shareEvent = "shareボタン_アイコン詳細P",
        .mainEvent = "起動先設定ボタン_アイコン詳細P",
    };
    return kind;
}

AboutIconVIewController::AboutIconVIewController() : DetailViewController(iconKind()) {}

std::int64_t AboutIconVIewController::takeResult(const kit::Value& result) {
    // Replaces any icon from an earlier reply; the related-wallpaper count goes back to the base
    // class.
    icon_ = UVIcon::fromReply(result, UVReplySource::Detail);
    return result["related_wps"]["count"].integerValue();
}

std::string AboutIconVIewController::descriptionText() const {
    // Empty both without an icon and when the icon has no description.
    return icon_ ? icon_->icon_description().value_or("") : std::string();
}

std::shared_ptr<kit::TableViewCell> AboutIconVIewController::topCell(kit::TableView& /*tableView*/) {
    auto cell = IconTopcell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Without an icon the row stays blank but still cannot be selected.
    if (!icon_) return cell;
    // The shared top-row set-up comes first, then the icon's own fields.
    configureTopRow(*cell);
    cell->icon_name()->setText(icon_->name().value_or(""));
    cell->icon_image()->setUVIcon(icon_->icon_url(), imageStore());
    cell->icon_image()->setGross(icon_->is_gross());
    // Corner radius 10, with masksToBounds clipping the picture to the rounded corners.
    cell->icon_image()->layer().cornerRadius = 10;
    cell->icon_image()->layer().masksToBounds = true;
    return cell;
}

std::shared_ptr<kit::TableViewCell> AboutIconVIewController::relatedCell() {
    auto cell = RelatedWPListCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The indices from relatedIndices tag each wallpaper button, and ToWPSetPage reads the tag
    // back.
    if (icon_)
        cell->setWallpaperArrayWithIndexArray(icon_->related_wps(), imageStore(), strongSelf<GridItemTarget>(),
                                              relatedIndices(icon_->related_wp_ids()));
    return cell;
}

void AboutIconVIewController::PushOK(kit::Button& /*sender*/) {
    kit::Analytics::tagEvent(kind().mainEvent);
    // The event is tagged even when the data is not set yet and nothing else happens.
    if (!isDataSet()) return;
    // Shared by both paths, so logged-in users and guests reach the same screen with the icon's
    // id, the icon and the version check.
    auto open = [this] {
        auto start = LinkIconTopViewController::create();
        start->setIconID(recordID());
        start->setIcon(icon_);
        start->setVersionCheck(versionCheck());
        push(start);
    };
    if (isLogin()) {
        open();
    } else if (canDL()) {
        // A guest with allowance sees the member notice and the screen opens straight away,
        // without waiting for the alert to close.
        showAlert(localized("Confirmation"),
                  localized("Once you register as a member/log-in, you will be able to place icons on the home screen "
                            "without limitation."),
                  kInformationAlertTag);
        open();
    } else {
        // Neither logged in nor allowed: only the error, and nothing opens.
        showAlert(localized("Error"), localized("Login please."), kInformationAlertTag);
    }
}

void AboutIconVIewController::ToWPSetPage(kit::Button& sender) {
    // The tag is the index relatedCell gave the button, passed with the related ids to
    // openRelated.
    if (icon_) openRelated(AboutWallPaperViewController::create(), icon_->related_wp_ids(), sender.tag());
}

void AboutIconVIewController::openEditForm() {
    auto form = PostIconMainViewController::create();
    form->setCheck_New_Post(0);
    form->setIcon(icon_);
    push(form);
}

void AboutIconVIewController::shareToFacebook(const std::string& link) {
    // A missing icon or address shares with an empty picture address.
    FacebookManager::sharedManager().shareIcon(*this, link, icon_ ? icon_->icon_url().value_or("") : "");
}

std::shared_ptr<kit::ViewController> AboutIconVIewController::makeCategoryList(std::shared_ptr<CategoryListQuery>& query) {
    auto list = CategoryIconListViewController::create();
    // The new list also goes back through `query`, so the caller gets one object both as the query
    // and as the controller to show.
    query = list;
    return list;
}

std::shared_ptr<kit::ViewController> AboutIconVIewController::makeTagList(std::shared_ptr<ContentSearchQuery>& query) {
    auto list = IconListViewController::create();
    // The same hand-back as makeCategoryList, for tag searches.
    query = list;
    return list;
}
