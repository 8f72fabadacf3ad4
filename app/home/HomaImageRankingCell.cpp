/*
 * Builds the home-image ranking row on the shared TopMenuRowCell layout. create sets up the strip
 * image, height, width, slot frames and arrow, and setUVTopHomeImageWithArray fills the slots from
 * the menu's contents.
 */
#include "home/HomaImageRankingCell.h"

#include "core/UVTopMenu.h"
#include "core/UVWallpaper.h"
#include "home/WallPaperButtonView.h"

std::shared_ptr<HomaImageRankingCell> HomaImageRankingCell::create(std::string reuseIdentifier) {
    std::shared_ptr<HomaImageRankingCell> cell(new HomaImageRankingCell(std::move(reuseIdentifier)));
    cell->setUp({"icon_list_back.png", 132, 760, {8, 13, 68, 110}, 75, "top_list_allow.png", nullptr, false});
    return cell;
}

void HomaImageRankingCell::setUVTopHomeImageWithArray(const std::shared_ptr<UVTopMenu>& menu,
                                                      const std::shared_ptr<ImageStore>& mainImageStore,
                                                      const std::shared_ptr<HomeRowTarget>& mainView, int /*tag*/,
                                                      const UVReplyList& ids) {
    // A null menu leaves the slots as they are.
    if (!menu) return;
    fillSlots(menu->contents(), [&](WallPaperButtonView& slot, const kit::ObjectRef& item) {
        // Each item is cast to UVWallpaper, so an item of another type reaches its slot as null;
        // every slot receives the same id list.
        slot.setHomeImagesWithArray(std::dynamic_pointer_cast<UVWallpaper>(item), mainImageStore, mainView, ids);
    });
}
