#pragma once
// A grid row of four stamps (see GridRowCell): background 104 high, StampListButtonView slots at
// (5 + 78 i, 10, 80, 85).
#include <memory>
#include <vector>

#include "core/ui/GridRowCell.h"

class GridItemTarget;
class ImageStore;
class StampListButtonView;
class UVStamp;

class StampListDetailCell final : public GridRowCell<StampListButtonView> {
public:
    static std::shared_ptr<StampListDetailCell> create(std::string reuseIdentifier);

    // Up to four stamps and their positions in the screen's list, which tag the buttons.
    void setStampArrayWithIndexArray(const std::vector<std::shared_ptr<UVStamp>>& stamps,
                                     const std::shared_ptr<ImageStore>& mainImageStore,
                                     const std::shared_ptr<GridItemTarget>& mainView,
                                     const std::vector<int>& indexArray);

private:
    using GridRowCell::GridRowCell;
};
