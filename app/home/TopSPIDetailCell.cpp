/*
 * Creates the promoted-apps row and fills its CPI slots from a menu's apps, passing each slot its
 * position in the row.
 */
#include "home/TopSPIDetailCell.h"

#include "core/UVAppli.h"
#include "core/UVTopMenu.h"
#include "home/CPI_IconButtonView.h"
#include "ui/Button.h"

std::shared_ptr<TopSPIDetailCell> TopSPIDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<TopSPIDetailCell> cell(new TopSPIDetailCell(std::move(reuseIdentifier)));
    // The strip is 94 high and 690 wide, with slot i at x = 15 + 68·i, so slot 9 starts at 627 and
    // ends at 684; there is no badge, and the row has an all button.
    cell->setUp({"icon_list_back.png", 94, 690, {15, 13, 57, 72}, 68, "top_list_allow.png", nullptr, true});
    return cell;
}

void TopSPIDetailCell::setUVTopMenu(const std::shared_ptr<UVTopMenu>& menu,
                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<HomeRowTarget>& mainView,
                                    HomeRowTarget::Action allButtonSelector, int tag) {
    allButton()->setTag(tag);
    wireAllButton(mainView, allButtonSelector);
    if (!menu) return;
    // Counts the lambda's calls, so the first app gets 0 and the tenth gets 9, matching the slot
    // each one lands in.
    int index = 0;
    fillSlots(menu->contents(), [&](CPI_IconButtonView& slot, const kit::ObjectRef& item) {
        slot.setUVAppli(std::dynamic_pointer_cast<UVAppli>(item), mainImageStore, mainView, index++);
    });
}
