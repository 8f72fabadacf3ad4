/*
 * Builds a special-banner slot and fills it from a TVLTopSPData. The three public setters differ
 * only in the HomeRowTarget action they pass to fill, which picks the icons, wallpaper or stamp
 * special page. fill sets visibility first, then the tag, picture, tap action and rounding.
 */
#include "home/TopSpecialBannerButton.h"

#include "core/TVLTopSPData.h"
#include "home/BannerButton.h"
#include "ui/ImageView.h"

std::shared_ptr<TopSpecialBannerButton> TopSpecialBannerButton::create(kit::Rect frame) {
    std::shared_ptr<TopSpecialBannerButton> slot(new TopSpecialBannerButton(frame));
    // The frame image is added first, so the button added after it draws on top.
    slot->frameImage_ = slot->addImage("icon_back_image.png", {0, 0, 120, 60});
    slot->frameImage_->setTag(kFrameTag);
    // Offset by 1 on both axes, the 120 × 60 button runs one point past the frame's right and
    // bottom edges.
    slot->bannerButton_ = BannerButton::create({1, 1, 120, 60});
    slot->addSubview(slot->bannerButton_);
    slot->setUp(slot->bannerButton_);
    return slot;
}

void TopSpecialBannerButton::setTVLTopSPData(const std::shared_ptr<TVLTopSPData>& banner,
                                             const std::shared_ptr<ImageStore>& mainImageStore,
                                             const std::shared_ptr<HomeRowTarget>& mainView, int tag) {
    fill(banner, mainImageStore, mainView, tag, &HomeRowTarget::ToSpecialPage);
}

void TopSpecialBannerButton::setTVLWallpaperTopSPData(const std::shared_ptr<TVLTopSPData>& banner,
                                                      const std::shared_ptr<ImageStore>& mainImageStore,
                                                      const std::shared_ptr<HomeRowTarget>& mainView, int tag) {
    fill(banner, mainImageStore, mainView, tag, &HomeRowTarget::ToWPSpecialPage);
}

void TopSpecialBannerButton::setTVLStampTopSPData(const std::shared_ptr<TVLTopSPData>& banner,
                                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                                  const std::shared_ptr<HomeRowTarget>& mainView, int tag) {
    fill(banner, mainImageStore, mainView, tag, &HomeRowTarget::ToSTSpecialPage);
}

void TopSpecialBannerButton::fill(const std::shared_ptr<TVLTopSPData>& banner,
                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                  const std::shared_ptr<HomeRowTarget>& mainView, int tag,
                                  HomeRowTarget::Action action) {
    // Visibility follows the banner on every fill, so a slot hidden by a null banner shows again
    // when refilled with one.
    frameImage_->setHidden(!banner);
    bannerButton_->setHidden(!banner);
    if (!banner) return;
    bannerButton_->setTag(tag);
    // ReadWrite lets the thumbnail be both read from and written to disk; the placeholder shows
    // until the picture loads.
    showPicture(banner->imageUrl(), "tokusyuu_no_image.png", mainImageStore, ThumbnailDisk::ReadWrite);
    sendOnTap(mainView, action);
    roundButton();
}
