/*
 * Fills one grid slot with a wallpaper: a shared layout places the frame, button and name, and the
 * setters pass the wallpaper's address, name and tag to ListItemView::fill, then set the button's
 * badge.
 */
#include "core/ui/WallpaperListButtonView.h"

#include "core/UVWallpaper.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/WPButton.h"

namespace {

// create also takes its button frame from this layout, so the WPButton's frame and the slot's
// placement of it agree.
const ListItemView::Layout kWallpaperLayout{
    "wp_back.png", {0, 0, 71, 101}, {2, 0, 64, 96}, "wp_no_image_2.png", {0, 96, 64, 21},
    &GridItemTarget::ToWPSetPage, false,
};

}  // namespace

WallpaperListButtonView::WallpaperListButtonView(kit::Rect frame) : ListItemView(frame, kWallpaperLayout) {}

std::shared_ptr<WallpaperListButtonView> WallpaperListButtonView::create(kit::Rect frame) {
    std::shared_ptr<WallpaperListButtonView> view(new WallpaperListButtonView(frame));
    // The button must exist before setUp, which receives it.
    view->wallpaperButton_ = WPButton::create(kWallpaperLayout.buttonFrame);
    view->setUp(view->wallpaperButton_);
    return view;
}

void WallpaperListButtonView::setViewUVWallpaperWithIndexArray(const std::shared_ptr<UVWallpaper>& wallpaper,
                                                               const std::shared_ptr<ImageStore>& mainImageStore,
                                                               const std::shared_ptr<GridItemTarget>& mainView,
                                                               std::int64_t arrayIndex) {
    // A nil wallpaper takes the nullopt path, ignores arrayIndex and leaves the badge as it was.
    if (!wallpaper) return fill(std::nullopt, mainImageStore, mainView);
    // Uses ThumbnailDisk::ReadOnly here, unlike the ReadWrite of WPButton::setUVWallpaper.
    fill(Item{wallpaper->wp_url(), wallpaper->name(), arrayIndex, ThumbnailDisk::ReadOnly}, mainImageStore,
         mainView);
    // Only an is_match equal to 1 shows the badge.
    wallpaperButton_->setBadgeImage(wallpaper->is_match());
}

void WallpaperListButtonView::setViewUVWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                 const std::shared_ptr<GridItemTarget>& mainView) {
    // The wp_id becomes the tag; the 0 passed for a nil wallpaper is never used, because that call
    // returns through the nullopt path first.
    setViewUVWallpaperWithIndexArray(wallpaper, mainImageStore, mainView, wallpaper ? wallpaper->wp_id() : 0);
}
