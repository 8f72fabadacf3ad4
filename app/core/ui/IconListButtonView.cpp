/*
 * Fills one icon slot from an icon or an installed app: each setter hands ListItemView::fill an
 * item or nothing, then rounds the button's corners.
 */
#include "core/ui/IconListButtonView.h"

#include "core/UVAppli.h"
#include "core/UVIcon.h"
#include "core/ui/GridItemTarget.h"
#include "core/ui/IconButton.h"

namespace {

// The fields are, in order: the shadow image and frame, the button frame, the placeholder, the
// name frame, then the action the button sends.
const ListItemView::Layout kIconLayout{
    "icon_shadow.png", {4, 52, 55, 20}, {3, 0, 57, 57}, "noimage_icon.png", {0, 54, 62, 21},
    &GridItemTarget::ToSetPage, true,
};

constexpr double kCornerRadius = 10;

}  // namespace

IconListButtonView::IconListButtonView(kit::Rect frame) : ListItemView(frame, kIconLayout) {}

std::shared_ptr<IconListButtonView> IconListButtonView::create(kit::Rect frame) {
    std::shared_ptr<IconListButtonView> view(new IconListButtonView(frame));
    // The button is made at the layout's frame before setUp() receives it.
    view->iconButton_ = IconButton::create(kIconLayout.buttonFrame);
    view->setUp(view->iconButton_);
    return view;
}

void IconListButtonView::setViewUVIconWithIndex(const std::shared_ptr<UVIcon>& icon,
                                                const std::shared_ptr<ImageStore>& mainImageStore,
                                                const std::shared_ptr<GridItemTarget>& mainView, std::int64_t arrayIndex) {
    // A nil icon empties the slot and returns before the rounding and the gloss.
    if (!icon) return fill(std::nullopt, mainImageStore, mainView);
    // arrayIndex is the item's tag, and the disk cache is only read.
    fill(Item{icon->icon_url(), icon->name(), arrayIndex, ThumbnailDisk::ReadOnly}, mainImageStore, mainView);
    round();
    iconButton_->setGross(icon->is_gross());
}

void IconListButtonView::setViewUVIcon(const std::shared_ptr<UVIcon>& icon,
                                       const std::shared_ptr<ImageStore>& mainImageStore,
                                       const std::shared_ptr<GridItemTarget>& mainView) {
    // A nil icon takes 0, which goes unused because the nil path ignores the index.
    setViewUVIconWithIndex(icon, mainImageStore, mainView, icon ? icon->icon_id() : 0);
}

void IconListButtonView::setViewUVUserAppIcon(const std::shared_ptr<UVAppli>& app, int tag,
                                              const std::shared_ptr<ImageStore>& mainImageStore,
                                              const std::shared_ptr<GridItemTarget>& mainView) {
    if (!app) return fill(std::nullopt, mainImageStore, mainView);
    fill(Item{app->image(), app->name(), tag, ThumbnailDisk::None}, mainImageStore, mainView);
    round();
}

void IconListButtonView::round() {
    // Clipping to the 10-point rounded corners also trims the picture and the gloss inside the
    // button.
    iconButton_->layer().cornerRadius = kCornerRadius;
    iconButton_->layer().masksToBounds = true;
}
