#pragma once
// The wallpaper detail screen's row of related icons: slots of 62 x 81 at x = 20 + 71 i, y = 15,
// whose buttons send the screen's ToSetPage.
#include <memory>

#include "core/ui/IconListButtonView.h"
#include "detail/RelatedListCell.h"

class UVAppli;
class UVIcon;

class RelatedIconListCell final : public RelatedListCell<IconListButtonView, UVIcon> {
public:
    explicit RelatedIconListCell(std::string reuseIdentifier)
        : RelatedListCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<RelatedIconListCell> create(std::string reuseIdentifier = "RelatedIconCell") {
        auto cell = std::make_shared<RelatedIconListCell>(std::move(reuseIdentifier));
        cell->makeSlots(kit::Rect(20, 15, 62, 81), 71);
        return cell;
    }

    void setIconArrayWithIndexArray(const UVRecordList<UVIcon>& icons, const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<GridItemTarget>& mainView, const UVReplyList& indices);
    void setIconArray(const UVRecordList<UVIcon>& icons, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<GridItemTarget>& mainView);
    // Installed apps; slot i's button is tagged `tag` + i.
    void setUserAppArray(const UVRecordList<UVAppli>& apps, int tag, const std::shared_ptr<ImageStore>& mainImageStore,
                         const std::shared_ptr<GridItemTarget>& mainView);
};
