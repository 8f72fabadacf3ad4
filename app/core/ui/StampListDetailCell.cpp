/*
 * Fills a four-slot stamp row from parallel vectors of stamps and list positions.
 */
#include "core/ui/StampListDetailCell.h"

#include "core/UVStamp.h"
#include "core/ui/StampListButtonView.h"

std::shared_ptr<StampListDetailCell> StampListDetailCell::create(std::string reuseIdentifier) {
    std::shared_ptr<StampListDetailCell> cell(new StampListDetailCell(std::move(reuseIdentifier)));
    // Row height, first slot frame and step: slot 2 sits at x = 5 + 2 × 78 = 161.
    cell->setUp({104, {5, 10, 80, 85}, 78});
    return cell;
}

void StampListDetailCell::setStampArrayWithIndexArray(const std::vector<std::shared_ptr<UVStamp>>& stamps,
                                                      const std::shared_ptr<ImageStore>& mainImageStore,
                                                      const std::shared_ptr<GridItemTarget>& mainView,
                                                      const std::vector<int>& indexArray) {
    // Each slot gets the stamp and the index at its own position in the two vectors.
    fillSlots([&](StampListButtonView& view, std::size_t slot) {
        view.setViewUVStampWithIndex(entry(stamps, slot), mainImageStore, mainView, entry(indexArray, slot));
    });
}
