/*
 * Shows a wallpaper's thumbnail in a feed row on top of `RowPictureView`. The same look is given
 * both to the base constructor and to `build` in `initWithFrame`. `setICWallpaper` tags the button
 * and points it at `Push_WPImage`, loads the picture from `wp_url` and sets the match badge.
 */
#include "community/WP_FeedPageWPButton.h"

#include "community/CommunityRowTarget.h"
#include "core/UVWallpaper.h"

namespace {

constexpr RowPictureView<WPButton>::Look kFeedWallpaperLook{"icon_back_image.png", {51, 77}, {0, 0, 51, 77}, "wp_no_image_2.png"};

}  // namespace

WP_FeedPageWPButton::WP_FeedPageWPButton(kit::Rect frame) : RowPictureView(frame, kFeedWallpaperLook) {}

std::shared_ptr<WP_FeedPageWPButton> WP_FeedPageWPButton::initWithFrame(kit::Rect frame) {
    std::shared_ptr<WP_FeedPageWPButton> view(new WP_FeedPageWPButton(frame));
    view->build(kFeedWallpaperLook);
    return view;
}

void WP_FeedPageWPButton::setICWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<CommunityRowTarget>& mainView) {
    // With no wallpaper, `showParts` hides the view and the steps below are skipped.
    if (!showParts(wallpaper != nullptr)) return;
    wire(wallpaper->wp_id(), mainView, &CommunityRowTarget::Push_WPImage);
    showPicture(wallpaper->wp_url(), mainImageStore, true);
    WPButton()->setBadgeImage(wallpaper->is_match());
}
