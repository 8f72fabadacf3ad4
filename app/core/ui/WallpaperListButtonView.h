#pragma once
// One wallpaper of a grid row (see ListItemView), laid out for a 75 × 120 slot: the frame
// "wp_back.png" at (0, 0, 71, 101), a WPButton at (2, 0, 64, 96) with "wp_no_image_2.png" and the
// "for you" badge of the wallpaper's `is_match`, and the name at (0, 96, 64, 21). A download keeps
// whatever picture the button shows until it ends. Its button sends ToWPSetPage.
#include <cstdint>
#include <memory>

#include "core/ui/ListItemView.h"

class UVWallpaper;
class WPButton;

class WallpaperListButtonView final : public ListItemView {
public:
    static std::shared_ptr<WallpaperListButtonView> create(kit::Rect frame = {});

    // The wallpaper at `arrayIndex` of the screen's list, or nil; the button is tagged with the index.
    void setViewUVWallpaperWithIndexArray(const std::shared_ptr<UVWallpaper>& wallpaper,
                                          const std::shared_ptr<ImageStore>& mainImageStore,
                                          const std::shared_ptr<GridItemTarget>& mainView, std::int64_t arrayIndex);
    // The same with the button tagged with the wallpaper's `wp_id`.
    void setViewUVWallpaper(const std::shared_ptr<UVWallpaper>& wallpaper,
                            const std::shared_ptr<ImageStore>& mainImageStore,
                            const std::shared_ptr<GridItemTarget>& mainView);

    const std::shared_ptr<WPButton>& wallpaperButton() const { return wallpaperButton_; }
    const std::shared_ptr<kit::Label>& wallpaperLabels() const { return label(); }

private:
    explicit WallpaperListButtonView(kit::Rect frame);

    std::shared_ptr<WPButton> wallpaperButton_;
};
