/*
 * Declares the wallpaper version of the related-items row. create builds the cell and lays out its
 * slots once, and the two setters fill those slots from a wallpaper list, one of them also taking
 * a reply list of indices.
 */
#pragma once
// The icon detail screen's row of related wallpapers (125 points high): slots of 75 x 120 at
// x = 9 + 78 i, y = 7, whose buttons send the screen's ToWPSetPage.
#include <memory>

#include "core/ui/WallpaperListButtonView.h"
#include "detail/RelatedListCell.h"

class UVWallpaper;

class RelatedWPListCell final : public RelatedListCell<WallpaperListButtonView, UVWallpaper> {
public:
    explicit RelatedWPListCell(std::string reuseIdentifier)
        : RelatedListCell(std::move(reuseIdentifier)) {}
    // Use create rather than the constructor: only create lays out the slots, so a cell from the
    // constructor alone has none.
    static std::shared_ptr<RelatedWPListCell> create(std::string reuseIdentifier = "RelatedWPCell") {
        auto cell = std::make_shared<RelatedWPListCell>(std::move(reuseIdentifier));
        // The step of 78 is 3 points more than the slot width of 75, so neighbouring slots are 3
        // apart; for example, the slot at i = 3 spans x = 243 to 318.
        cell->makeSlots(kit::Rect(9, 7, 75, 120), 78);
        return cell;
    }

    void setWallpaperArrayWithIndexArray(const UVRecordList<UVWallpaper>& wallpapers,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<GridItemTarget>& mainView, const UVReplyList& indices);
    void setWallpaperArray(const UVRecordList<UVWallpaper>& wallpapers,
                           const std::shared_ptr<ImageStore>& mainImageStore,
                           const std::shared_ptr<GridItemTarget>& mainView);
};
