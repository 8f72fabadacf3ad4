#pragma once
// A grid row of four icons (see GridRowCell): background 104 high, IconListButtonView slots at
// (20 + 71 i, 15, 62, 81). It also shows a row of installed apps.
#include <memory>
#include <vector>

#include "core/ui/GridRowCell.h"

class GridItemTarget;
class IconListButtonView;
class ImageStore;
class UVAppli;
class UVIcon;

class IconListDetailCell final : public GridRowCell<IconListButtonView> {
public:
    static std::shared_ptr<IconListDetailCell> create(std::string reuseIdentifier);

    // Up to four icons and their positions in the screen's list, which tag the buttons.
    void setIconArrayWithIndexArray(const std::vector<std::shared_ptr<UVIcon>>& icons,
                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<GridItemTarget>& mainView,
                                    const std::vector<int>& indexArray);
    // Up to four installed apps; slot i's button is tagged `tag` + i.
    void setUserAppArray(const std::vector<std::shared_ptr<UVAppli>>& apps, int tag,
                         const std::shared_ptr<ImageStore>& mainImageStore,
                         const std::shared_ptr<GridItemTarget>& mainView);

private:
    using GridRowCell::GridRowCell;
};
