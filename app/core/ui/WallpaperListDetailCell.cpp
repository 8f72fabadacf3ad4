/*
 * Builds a four-slot wallpaper row and fills each slot from the same position of the wallpaper and
 * index lists.
 */
#include "core/ui/WallpaperListDetailCell.h"

#include "core/UVWallpaper.h"
#include "core/ui/WallpaperListButtonView.h"

std::shared_ptr<WallpaperListDetailCell> WallpaperListDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<WallpaperListDetailCell> cell(new WallpaperListDetailCell(std::move(reuseIdentifier)));
    // Rows are 137 high and slots 78 apart from x = 9, so slot 3 starts at 9 + 3 × 78 = 243.
    cell->setUp({137, {9, 7, 75, 120}, 78});
    return cell;
}

void WallpaperListDetailCell::setWallpaperArrayWithIndexArray(
    const std::vector<std::shared_ptr<UVWallpaper>>& wallpapers, const std::shared_ptr<ImageStore>& mainImageStore,
    const std::shared_ptr<GridItemTarget>& mainView, const std::vector<int>& indexArray) {
    // Must run before fillSlots so the callback fills the fresh views.
    renewItemViews();
    fillSlots([&](WallpaperListButtonView& view, std::size_t slot) {
        // Slot i gets wallpapers[i] tagged with indexArray[i].
        view.setViewUVWallpaperWithIndexArray(entry(wallpapers, slot), mainImageStore, mainView,
                                              entry(indexArray, slot));
    });
}
