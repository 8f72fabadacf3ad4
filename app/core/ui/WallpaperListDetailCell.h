#pragma once
// A grid row of four wallpapers (see GridRowCell): background 137 high, WallpaperListButtonView
// slots at (9 + 78 i, 7, 75, 120). Every fill makes four new item views, so a refilled slot starts
// from the placeholder "wp_no_image_2.png", never from the picture of the item it showed before.
#include <memory>
#include <vector>

#include "core/ui/GridRowCell.h"

class GridItemTarget;
class ImageStore;
class UVWallpaper;
class WallpaperListButtonView;

class WallpaperListDetailCell final : public GridRowCell<WallpaperListButtonView> {
public:
    static std::shared_ptr<WallpaperListDetailCell> create(std::string reuseIdentifier);

    // Up to four wallpapers and their positions in the screen's list, which tag the buttons.
    void setWallpaperArrayWithIndexArray(const std::vector<std::shared_ptr<UVWallpaper>>& wallpapers,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<GridItemTarget>& mainView,
                                         const std::vector<int>& indexArray);

private:
    using GridRowCell::GridRowCell;
};
