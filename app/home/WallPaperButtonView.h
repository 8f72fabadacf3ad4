#pragma once
// One wallpaper slot of a home row (see HomeSlotView): the frame "wp_back.png" at (0, 0, 70, 102), a
// WPButton at (1, 1, 64, 96) and the name at (5, 98, 52, 25). Placeholder "wp_no_image_2.png".
// A nil record leaves the slot as it was.
//  - setUVWallpaperWithArray: tag `array_index`, the "for you" badge from `is_match`, the row's id
//    list, sends ToWPSetPage; the disk read and written.
//  - setUVWallpaper: the same without the id list, and it skips the disk when it looks the picture
//    up (a downloaded one is still written there).
//  - setHomeImagesWithArray (a home-screen capture): tag `wp_id` (the user whose home screen it
//    is), the row's id list, no label text, sends Push_HomeImage; the disk read and written.
#include <memory>

#include "core/UVReplyList.h"
#include "home/HomeSlotView.h"

class UVWallpaper;
class WPButton;

class WallPaperButtonView final : public HomeSlotView {
public:
    static std::shared_ptr<WallPaperButtonView> create(kit::Rect frame = {});

    void setUVWallpaperWithArray(const std::shared_ptr<UVWallpaper>& wallpaper,
                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids);
    void setUVWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper, const std::shared_ptr<ImageStore>& mainImageStore,
                        const std::shared_ptr<HomeRowTarget>& mainView);
    void setHomeImagesWithArray(const std::shared_ptr<UVWallpaper>& homeImage,
                                const std::shared_ptr<ImageStore>& mainImageStore,
                                const std::shared_ptr<HomeRowTarget>& mainView, UVReplyList ids);

    const std::shared_ptr<WPButton>& wallpaperButton() const { return wallpaperButton_; }
    const std::shared_ptr<kit::Label>& wallpaperLabels() const { return wallpaperLabels_; }

private:
    using HomeSlotView::HomeSlotView;
    void fill(const UVWallpaper& wallpaper, const std::shared_ptr<ImageStore>& mainImageStore,
              const std::shared_ptr<HomeRowTarget>& mainView, ThumbnailDisk disk);

    std::shared_ptr<WPButton> wallpaperButton_;
    std::shared_ptr<kit::Label> wallpaperLabels_;
};
