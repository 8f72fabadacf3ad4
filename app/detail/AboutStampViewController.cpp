/*
 * Supplies the stamp specifics to SavingDetailViewController: the stampKind table, reading the
 * stamp from the detail reply, its top and related-stamp cells, the edit, category and tag
 * screens, and the start of Use. PushOK chooses between the Use sheet (tag 2), a guest
 * confirmation alert (tag 5) and an error. Confirming the guest alert reaches kindAlertClicked,
 * which shows the same sheet, so guests pass through one extra step. takeResult sets stamp_, which
 * the cells and actions read, checking it for nil.
 */
#include "detail/AboutStampViewController.h"

#include "core/Localized.h"
#include "core/UVStamp.h"
#include "core/ui/LocalizedAlert.h"
#include "core/ui/STImage.h"
#include "detail/RelatedSTListCell.h"
#include "detail/StampTopCell.h"
#include "lists/CategorySTListViewController.h"
#include "lists/StampListViewController.h"
#include "posting/PostStampMainViewController.h"
#include "services/Analytics.h"
#include "social/FacebookManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"

const DetailKind& AboutStampViewController::stampKind() {
    // Besides the fields the icon kind sets, this one also sets the guide text, a 245-high top
    // row, paging buttons 20 below the middle, alert tags 6 and 7, no report reason, no LINE share
    // and a Weibo event.
    static const DetailKind kind{
        .contentsMode = 2,
        .guestItem = GuestItem::Stamp,
        .idKey = "target_st_id",
        .commentMode = "st",
        .detail = {"/st/detail", "AboutSTuVConnectionDidReceivesData", "AbouSTuVConnectionDidReceivesError"},
        .like = {"/st/good", "DoLikeDidReceivesData", "DoLikeDidReceivesError"},
        .unlike = {"/st/nogood", "DoNotLikeDidReceivesData", "DoNotLikeDidReceivesError"},
        .deleteComment = {"/comment/delete", "CommentDeleteDidReceivesData", "CommentDeleteDidReceivesError"},
        .deleteItem = {"/st/delete", "IconDeleteDidReceivesData", "IconDeleteDidReceivesError"},
        .report = {"/st/report", "DoReportDeleteDidReceivesData", "DoReportDidReceivesError"},
        .title = "Stamp Details",
        .notFound = "St not found.",
        .privateText = "This is a Private Stamp.",
        .examinationText = "This stamp is under examination.",
        .mainActionTitle = "Use",
        .relatedTitle = "Related Stamp",
        .editText = "Edit the Stamp",
        .deleteText = "Delete the Stamp",
        .deletedText = "The Stamp  was successfully deleted.",
        .shareText = "Recommend this Stamp",
        .previewPath = "/st/preview/",
        .guideKey = "FirstAboutSTRead",
        .adPage = "detail.html",
        .screenTag = "スタンプ詳細",
        .shareEvent = "shareボタン_スタンプ詳細P",
        .mainEvent = "DLボタン_スタンプ詳細P",
        .guideText = "Press'Use' bottun when you find Stamp you want to use.",
        .topRowHeight = 245,
        .pagingButtonsBelowMiddle = 20,
        .reportAlertTag = 6,
        .settingsAlertTag = 7,
        .reportNeedsReason = false,
        .sharesToLINE = false,
        .weiboShareEvent = "shareボタン_アイコン詳細P",
    };
    return kind;
}

// stampSaving() supplies the saving settings that SavingDetailViewController works from.
AboutStampViewController::AboutStampViewController() : SavingDetailViewController(stampKind(), stampSaving()) {}

void AboutStampViewController::viewDidLoad() {
    SavingDetailViewController::viewDidLoad();
    // A large white indicator, made once the base view has loaded.
    moreIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
}

std::int64_t AboutStampViewController::takeResult(const kit::Value& result) {
    stamp_ = UVStamp::fromReply(result, UVReplySource::Detail);
    // Replaces any earlier stamp; the related-stamp count goes back to the base class, as
    // related_wps does on the icon screen.
    return result["related_sts"]["count"].integerValue();
}

std::string AboutStampViewController::descriptionText() const {
    // Empty both without a stamp and when the stamp has no description.
    return stamp_ ? stamp_->st_description().value_or("") : std::string();
}

std::shared_ptr<kit::TableViewCell> AboutStampViewController::topCell(kit::TableView& /*tableView*/) {
    auto cell = StampTopCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Without a stamp the row stays blank but still cannot be selected.
    if (!stamp_) return cell;
    configureTopRow(*cell);
    cell->stamp_name()->setText(stamp_->name().value_or(""));
    cell->stampimage()->setUVStamp(stamp_->st_url(), imageStore());
    return cell;
}

std::shared_ptr<kit::TableViewCell> AboutStampViewController::relatedCell() {
    auto cell = RelatedSTListCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The indices tag each stamp button, and ToSTSetPage reads the tag back.
    if (stamp_)
        cell->setSTArrayWithIndexArray(stamp_->related_sts(), imageStore(), strongSelf<GridItemTarget>(),
                                       relatedIndices(stamp_->related_st_ids()));
    return cell;
}

void AboutStampViewController::ToSTSetPage(kit::Button& sender) {
    // A related stamp opens in a new stamp screen, so stamp screens can chain one after another.
    if (stamp_) openRelated(AboutStampViewController::create(), stamp_->related_st_ids(), sender.tag());
}

void AboutStampViewController::openEditForm() {
    auto form = PostStampMainViewController::create();
    form->setCheck_New_Post(0);
    form->setStamp(stamp_);
    push(form);
}

void AboutStampViewController::shareToFacebook(const std::string& link) {
    // A missing stamp or address shares with an empty picture address.
    FacebookManager::sharedManager().shareST(*this, link, stamp_ ? stamp_->st_url().value_or("") : "");
}

std::shared_ptr<kit::ViewController> AboutStampViewController::makeCategoryList(
    std::shared_ptr<CategoryListQuery>& query) {
    auto list = CategorySTListViewController::create();
    // The new list also goes back through `query`, as on the icon screen.
    query = list;
    return list;
}

std::shared_ptr<kit::ViewController> AboutStampViewController::makeTagList(std::shared_ptr<ContentSearchQuery>& query) {
    auto list = StampListViewController::create();
    query = list;
    return list;
}

// The Use button and its sheet.

void AboutStampViewController::PushOK(kit::Button& sender) {
    // The event is tagged even when the data is not set yet.
    kit::Analytics::tagEvent(kind().mainEvent);
    if (!isDataSet()) return;
    // Kept as a weak reference before any branch, so each press overwrites it and the screen never
    // keeps the button alive.
    useButton_ = sender.weakSelf<kit::Button>();
    if (isLogin()) {
        showUseSheet();
    } else if (canDL()) {
        // Unlike the icon screen, a guest goes on only through this alert, whose tag 5 leads
        // kindAlertClicked to the sheet.
        showAlert(localized("Confirmation"),
                  localized("Once you register as a member/log-in, you will be able to download stamps without "
                            "limitation."),
                  kGuestConfirmationAlertTag);
    } else {
        // Neither logged in nor allowed: only the error, and no sheet.
        showLocalizedAlert("Error", "To place this Stamp on the home screen please log in or register as a member.",
                           "Yes");
    }
}

void AboutStampViewController::showUseSheet() {
    // The three choices are listed in the order of the UseType values 0, 1 and 2.
    auto sheet = kit::ActionSheet::create(
        localized("Use"), weakSelf<kit::ActionSheetDelegate>(), localized("Cancel"), std::nullopt,
        {localized("Other Applications"), localized("Save to camera Roll"), localized("Attach to Email")});
    // Tag 2 lets kindSheetClicked tell this sheet apart from the others.
    sheet->setTag(kUseSheetTag);
    showSheet(*sheet);
}

void AboutStampViewController::kindAlertClicked(kit::AlertView& alert, int /*buttonIndex*/) {
    // The button index is not read, so any button of the guest alert shows the sheet; other alert
    // tags do nothing here.
    if (alert.tag() == kGuestConfirmationAlertTag) showUseSheet();
}
