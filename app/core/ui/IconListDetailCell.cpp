/*
 * Fills a row of four icon slots through GridRowCell::fillSlots, either from icons with their list
 * positions or from installed apps.
 */
#include "core/ui/IconListDetailCell.h"

#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/ui/IconListButtonView.h"

std::shared_ptr<IconListDetailCell> IconListDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<IconListDetailCell> cell(new IconListDetailCell(std::move(reuseIdentifier)));
    // The background is 104 high; slot 0 is at (20, 15, 62, 81), and each next slot is 71 further
    // right.
    cell->setUp({104, {20, 15, 62, 81}, 71});
    return cell;
}

void IconListDetailCell::setIconArrayWithIndexArray(const std::vector<std::shared_ptr<UVIcon>>& icons,
                                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                                    const std::shared_ptr<GridItemTarget>& mainView,
                                                    const std::vector<int>& indexArray) {
    fillSlots([&](IconListButtonView& view, std::size_t slot) {
        // Past the list's end, entry() gives a nil icon and index 0, so that slot is emptied.
        view.setViewUVIconWithIndex(entry(icons, slot), mainImageStore, mainView, entry(indexArray, slot));
    });
}

void IconListDetailCell::setUserAppArray(const std::vector<std::shared_ptr<UVAppli>>& apps, int tag,
                                         const std::shared_ptr<ImageStore>& mainImageStore,
                                         const std::shared_ptr<GridItemTarget>& mainView) {
    fillSlots([&](IconListButtonView& view, std::size_t slot) {
        // The tags count up from `tag`: a tag of 8 gives 8, 9, 10 and 11, even for slots left
        // empty.
        view.setViewUVUserAppIcon(entry(apps, slot), tag + static_cast<int>(slot), mainImageStore, mainView);
    });
}
