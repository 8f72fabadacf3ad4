/*
 * Builds wallpaper buttons on Thumbnail<kit::Button> with a badge view added after setUp, and
 * routes both setters to load, differing only in disk-cache mode.
 */
#include "core/ui/WPButton.h"

#include "core/ui/ThumbnailOverlay.h"
#include "ui/ImageView.h"

WPButton::WPButton(kit::Rect frame) : Thumbnail(frame, "wp_no_image_2.png") {}

std::shared_ptr<WPButton> WPButton::create(kit::Rect frame) {
    std::shared_ptr<WPButton> button(new WPButton(frame));
    button->setUp();
    // The badge is sized from the frame given to create.
    button->badgeView_ = makeForYouBadge(frame.size);
    button->addSubview(button->badgeView_);
    return button;
}

void WPButton::setUVWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::ReadWrite);
}

void WPButton::setUncachedWallpaper(const UVText& url, const std::shared_ptr<ImageStore>& mainImageStore) {
    load(url, mainImageStore, ThumbnailDisk::None);
}

// Only exactly 1 shows the badge, so 0, 2 or a negative value all hide it.
void WPButton::setBadgeImage(int badge) { badgeView_->setHidden(badge != 1); }
