/*
 * Fills the shared detail screen's hooks for a wallpaper, handing the base two static tables: one
 * for the detail requests and texts, one for the save. takeResult keeps the fetched wallpaper and
 * returns its related-icon count; topCell, relatedCell and the other hooks all work on that
 * wallpaper_. The thumbnail opens the full-screen preview, whose Close calls NotReloadPage to set
 * BackFromPreview_. willFetchOnAppear reads and clears that flag, so exactly one appearance skips
 * the fetch.
 */
#include "detail/AboutWallPaperViewController.h"

#include "core/AppDelegate.h"
#include "core/UVIcon.h"
#include "core/UVWallpaper.h"
#include "core/ui/UVNavigationController.h"
#include "core/ui/WPButton.h"
#include "detail/AboutIconVIewController.h"
#include "detail/AboutWallPaperPreViewViewController.h"
#include "detail/RelatedIconListCell.h"
#include "detail/WallPaperTopCell.h"
#include "lists/CategoryWPListViewController.h"
#include "lists/WallpaperListViewController.h"
#include "posting/PostWallpaperMainViewController.h"
#include "social/FacebookManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressView.h"
#include "ui/ViewController.h"

const DetailKind& AboutWallPaperViewController::wallpaperKind() {
    static const DetailKind kind{
        .contentsMode = 1,
        .guestItem = GuestItem::Wallpaper,
        .idKey = "target_wp_id",
        .commentMode = "wp",
        .detail = {"/wp/detail", "AbouWPuVConnectionDidReceivesData", "AbouWPuVConnectionDidReceivesError"},
        .like = {"/wp/good", "DoLikeDidReceivesData", "DoLikeDidReceivesError"},
        .unlike = {"/wp/nogood", "DoNotLikeDidReceivesData", "DoNotLikeDidReceivesError"},
        .deleteComment = {"/comment/delete", "CommentDeleteDidReceivesData", "CommentDeleteDidReceivesError"},
        .deleteItem = {"/wp/delete", "IconDeleteDidReceivesData", "IconDeleteDidReceivesError"},
        .report = {"/wp/report", "DoReportDeleteDidReceivesData", "DoReportDidReceivesError"},
        .title = "Wallpaper Details",
        .notFound = "Icon not found.",
        .privateText = "This is a Private wallpaper.",
        .examinationText = "This wallpaper is under examination.",
        .mainActionTitle = "Save to camera Roll",
        .relatedTitle = "Related icon",
        .editText = "Edit the wallpaper",
        .deleteText = "Delete the wallpaper",
        .deletedText = "The wallpaper was successfully deleted.",
        .shareText = "Recommend this wallpaper  ☆",
        .previewPath = "/wp/preview/",
        .guideKey = "FirstAboutWPRead",
        .adPage = "detail.html",
        .screenTag = "かべがみ詳細",
        .shareEvent = "shareボタン_かべがみ詳細P",
        .mainEvent = "DLボタン_かべがみ詳細P",
        .topRowHeight = WallPaperTopCell::kHeight,
        .pagingButtonsBelowMiddle = 25,
        .reportNeedsReason = false,
        .notOpenKeepsSharing = true,
    };
    return kind;
}

// Both tables are function-local statics that last until the program ends, so any reference the
// base keeps stays valid for every instance.
AboutWallPaperViewController::AboutWallPaperViewController()
    : SavingDetailViewController(wallpaperKind(), wallpaperSaving()) {}

void AboutWallPaperViewController::viewDidLoad() {
    SavingDetailViewController::viewDidLoad();
    // moreIndicator_ and progressBar_ exist only from here on; PushOK starts moreIndicator_, so it
    // relies on the view having loaded.
    moreIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    progressBar_ = kit::ProgressView::create(kit::ProgressViewStyle::Default);
    progressBar_->setFrame(kit::Rect(0, 0, 150, 9));
    progressBar_->setProgressTintColor(kit::Color::rgba(1.0, 0.7137255, 0.7568628, 1.0));
}

bool AboutWallPaperViewController::willFetchOnAppear() {
    if (auto app = AppDelegate::shared())
        if (auto button = app->tabBarController()->centerButton()) button->setHidden(false);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    // Example: Close in the preview sets BackFromPreview_, so the next call returns false and
    // resets the flag; the call after that returns true and fetches again.
    const bool fetch = !BackFromPreview_;
    BackFromPreview_ = false;
    return fetch;
}

std::int64_t AboutWallPaperViewController::takeResult(const kit::Value& result) {
    // The wallpaper is replaced on every fetch; the related-icon count comes from the raw reply,
    // not from the parsed wallpaper.
    wallpaper_ = UVWallpaper::fromReply(result, UVReplySource::Detail);
    return result["related_icons"]["count"].integerValue();
}

std::string AboutWallPaperViewController::descriptionText() const {
    return wallpaper_ ? wallpaper_->wp_description().value_or("") : std::string();
}

std::shared_ptr<kit::TableViewCell> AboutWallPaperViewController::topCell(kit::TableView& /*tableView*/) {
    // A new cell is built on each call. The badge is hidden first, so it shows only when is_match
    // equals 1; without a loaded wallpaper, the bare cell is returned.
    auto cell = WallPaperTopCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->is_match_badge()->setHidden(true);
    if (!wallpaper_) return cell;
    // This is the same over-960 rule as the preview's wallpaperView: a 1136-high wallpaper gets
    // the tall frames, a 960-high one does not.
    if (wallpaper_->height() > 960) cell->useTallFrames();
    if (wallpaper_->is_match() == 1) cell->is_match_badge()->setHidden(false);
    configureTopRow(*cell);
    cell->WallPaperName()->setText(wallpaper_->name().value_or(""));
    cell->WallpaperImage_Button()->setUVWallpaper(wallpaper_->thumbnail(), imageStore());
    cell->ImageLoadProgressBar()->setHidden(true);
    cell->WallpaperImage_Button()->addTarget(strongSelf<AboutWallPaperViewController>(),
                                             &AboutWallPaperViewController::pushExpensinoButton,
                                             kit::ControlEventTouchUpInside);
    return cell;
}

std::shared_ptr<kit::TableViewCell> AboutWallPaperViewController::relatedCell() {
    auto cell = RelatedIconListCell::create(kNotReused);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Without a wallpaper the cell stays empty; with one, this controller is handed over as the
    // grid's target.
    if (wallpaper_)
        cell->setIconArrayWithIndexArray(wallpaper_->related_icons(), imageStore(), strongSelf<GridItemTarget>(),
                                         relatedIndices(wallpaper_->related_icon_ids()));
    return cell;
}

void AboutWallPaperViewController::ToSetPage(kit::Button& sender) {
    // The button's tag serves as the position in related_icon_ids, and a new icon page opens over
    // that whole list; nothing happens before the wallpaper has loaded.
    if (wallpaper_) openRelated(AboutIconVIewController::create(), wallpaper_->related_icon_ids(), sender.tag());
}

void AboutWallPaperViewController::pushExpensinoButton(kit::Button& /*sender*/) {
    if (!wallpaper_) return;
    auto preview = AboutWallPaperPreViewViewController::create();
    preview->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    preview->setModalTransitionStyle(kit::ModalTransitionStyle::CoverVertical);
    // The URL and height are set before presenting, so the preview's viewDidLoad can start the
    // download and choose the tall or short view; the navigation controller wrapper carries the
    // preview's Close and switch items.
    preview->setImageURL(wallpaper_->wp_url().value_or(""));
    preview->setImageHeight(wallpaper_->height());
    preview->setDelegate(weakSelf<WallPaperPreViewDelegate>());
    presentViewController(kit::NavigationController::create(preview), true);
}

void AboutWallPaperViewController::NotReloadPage() { BackFromPreview_ = true; }

void AboutWallPaperViewController::openEditForm() {
    auto form = PostWallpaperMainViewController::create();
    form->setCheck_New_Post(0);
    // The current wallpaper is handed over as it is, which is null if none has loaded yet.
    form->setWallpaper(wallpaper_);
    push(form);
}

void AboutWallPaperViewController::shareToFacebook(const std::string& link) {
    // The full picture URL goes along with the link, or an empty string when no wallpaper is
    // loaded.
    FacebookManager::sharedManager().shareWP(*this, link, wallpaper_ ? wallpaper_->wp_url().value_or("") : "");
}

std::shared_ptr<kit::ViewController> AboutWallPaperViewController::makeCategoryList(
    std::shared_ptr<CategoryListQuery>& query) {
    // The out-parameter and the return value point to the same new list, once as its query
    // interface and once as a view controller.
    auto list = CategoryWPListViewController::create();
    query = list;
    return list;
}

std::shared_ptr<kit::ViewController> AboutWallPaperViewController::makeTagList(std::shared_ptr<ContentSearchQuery>& query) {
    auto list = WallpaperListViewController::create();
    query = list;
    return list;
}
