#pragma once
// One icon of a grid row (see ListItemView), laid out for a 62 × 81 slot: the shadow
// "icon_shadow.png" at (4, 52, 55, 20), an IconButton at (3, 0, 57, 57) with "noimage_icon.png",
// rounded by 10 and glossed by the icon's `is_gross`, and the name at (0, 54, 62, 21). Its button
// sends ToSetPage. It also shows an installed app, whose picture is looked up in the screen's store
// only and never on disk.
#include <cstdint>
#include <memory>

#include "core/ui/ListItemView.h"

class IconButton;
class UVAppli;
class UVIcon;

class IconListButtonView final : public ListItemView {
public:
    static std::shared_ptr<IconListButtonView> create(kit::Rect frame = {});

    // The icon at `arrayIndex` of the screen's list, or nil; the button is tagged with the index.
    void setViewUVIconWithIndex(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                                const std::shared_ptr<GridItemTarget>& mainView, std::int64_t arrayIndex);
    // The same with the button tagged with the icon's `icon_id`.
    void setViewUVIcon(const std::shared_ptr<UVIcon>& icon, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<GridItemTarget>& mainView);
    // An installed app, or nil; the button is tagged with `tag`.
    void setViewUVUserAppIcon(const std::shared_ptr<UVAppli>& app, int tag,
                              const std::shared_ptr<ImageStore>& mainImageStore,
                              const std::shared_ptr<GridItemTarget>& mainView);

    const std::shared_ptr<IconButton>& iconButton() const { return iconButton_; }
    const std::shared_ptr<kit::Label>& iconLabels() const { return label(); }

private:
    explicit IconListButtonView(kit::Rect frame);
    void round();

    std::shared_ptr<IconButton> iconButton_;
};
