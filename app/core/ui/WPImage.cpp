/*
 * Builds wallpaper picture views on Thumbnail<kit::ImageView> with a badge view added after setUp,
 * loading through the disk cache in ReadWrite mode.
 */
#include "core/ui/WPImage.h"

#include "core/ui/ThumbnailOverlay.h"

WPImage::WPImage(kit::Rect frame) : Thumbnail(frame, "wp_no_image_2.png") {}

std::shared_ptr<WPImage> WPImage::create(kit::Rect frame) {
    std::shared_ptr<WPImage> view(new WPImage(frame));
    view->setUp();
    view->badgeView_ = makeForYouBadge(frame.size);
    view->addSubview(view->badgeView_);
    return view;
}

void WPImage::setUVWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

// Only exactly 1 shows the badge; every other value hides it.
void WPImage::setBadgeImage(int badge) { badgeView_->setHidden(badge != 1); }
