/*
 * Builds a wallpaper slot and fills it from one record. create lays out the frame image, the
 * WPButton (handed to the base's setUp) and the name label. The three setters then copy a record
 * into that button and label. setUVWallpaperWithArray and setUVWallpaper share fill and differ
 * only in the disk mode and in whether the row's id list reaches the button.
 * setHomeImagesWithArray fills the button itself, with a different tag, a different tap target and
 * no label text.
 */
#include "home/WallPaperButtonView.h"

#include "core/UVWallpaper.h"
#include "core/ui/WPButton.h"
#include "ui/Label.h"

namespace {

// Shown by showPicture while the picture at wp_url is not yet available; all three fills use it.
constexpr const char* kPlaceholder = "wp_no_image_2.png";

}  // namespace

std::shared_ptr<WallPaperButtonView> WallPaperButtonView::create(kit::Rect frame) {
    // Built with new rather than make_shared because the constructor is the private one inherited
    // from HomeSlotView.
    std::shared_ptr<WallPaperButtonView> view(new WallPaperButtonView(frame));
    view->addImage("wp_back.png", {0, 0, 70, 102});
    view->wallpaperButton_ = WPButton::create({1, 1, 64, 96});
    view->addSubview(view->wallpaperButton_);
    view->setUp(view->wallpaperButton_);
    view->wallpaperLabels_ = view->addLabel({5, 98, 52, 25});
    return view;
}

void WallPaperButtonView::setUVWallpaperWithArray(const std::shared_ptr<UVWallpaper>& wallpaper,
                                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                                  const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids) {
    if (!wallpaper) return;
    // ReadWrite: the picture is looked up on disk first and written there after a download.
    fill(*wallpaper, mainImageStore, mainView, ThumbnailDisk::ReadWrite);
    // The ids are moved in after fill, so the button holds the row's whole list alongside its own
    // tag.
    wallpaperButton_->setId_array(std::move(ids));
}

void WallPaperButtonView::setUVWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<HomeRowTarget>& mainView) {
    if (!wallpaper) return;
    fill(*wallpaper, mainImageStore, mainView, ThumbnailDisk::WriteOnly);
}

void WallPaperButtonView::fill(const UVWallpaper& wallpaper, const std::shared_ptr<ImageStore>& mainImageStore,
                               const std::shared_ptr<HomeRowTarget>& mainView, ThumbnailDisk disk) {
    // This tag is array_index; the home-image fill tags with wp_id instead.
    wallpaperButton_->setTag(wallpaper.array_index());
    showPicture(wallpaper.wp_url(), kPlaceholder, mainImageStore, disk);
    // A nil name sets empty text, so a reused slot never keeps the previous record's name.
    wallpaperLabels_->setText(wallpaper.name().value_or(""));
    // Set on every fill, so a slot refilled with a record that has no match also loses an earlier
    // badge.
    wallpaperButton_->setBadgeImage(wallpaper.is_match());
    sendOnTap(mainView, &HomeRowTarget::ToWPSetPage);
}

void WallPaperButtonView::setHomeImagesWithArray(const std::shared_ptr<UVWallpaper>& homeImage,
                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                 const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids) {
    if (!homeImage) return;
    // The label is never set here, so a slot filled before by another setter keeps its old name
    // text.
    wallpaperButton_->setTag(homeImage->wp_id());
    showPicture(homeImage->wp_url(), kPlaceholder, mainImageStore, ThumbnailDisk::ReadWrite);
    wallpaperButton_->setId_array(std::move(ids));
    sendOnTap(mainView, &HomeRowTarget::Push_HomeImage);
}
