/*
 * Builds the shared row: setUp() stores the layout, puts the background on the cell and makes four
 * item views without placing them. fillSlots() places them later, through placeViews().
 */
#include "core/ui/GridRowCell.h"

#include "core/ui/IconListButtonView.h"
#include "core/ui/StampListButtonView.h"
#include "core/ui/WallpaperListButtonView.h"
#include "ui/Image.h"
#include "ui/ImageView.h"

template <class ItemView>
GridRowCell<ItemView>::GridRowCell(std::string reuseIdentifier)
    : TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

template <class ItemView>
void GridRowCell<ItemView>::setUp(const Layout& layout) {
    layout_ = layout;
    iconListBack_ = kit::ImageView::create(kit::Rect(0, 0, 320, layout.backHeight));
    iconListBack_->setImage(kit::Image::imageNamed("mypage_icon_listback.png"));
    addSubview(iconListBack_);
    renewItemViews();
}

template <class ItemView>
void GridRowCell<ItemView>::renewItemViews() {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        // An old view is taken off only while this cell still holds it.
        if (images_[slot] && images_[slot]->superview().get() == this) images_[slot]->removeFromSuperview();
        kit::Rect frame = layout_.firstItem;
        // Slot frames step right: with a first x of 20 and a step of 71, the slots sit at 20, 91,
        // 162 and 233.
        frame.origin.x += layout_.step * static_cast<double>(slot);
        images_[slot] = ItemView::create(frame);
        images_[slot]->setTag(kFirstItemTag + static_cast<int>(slot));
    }
}

template <class ItemView>
void GridRowCell<ItemView>::placeViews() {
    if (iconListBack_->superview().get() != this) addSubview(iconListBack_);
    for (const auto& view : images_) addSubview(view);
}

// These are made here for the three item kinds that the header declares extern, so other files
// link against them.
template class GridRowCell<IconListButtonView>;
template class GridRowCell<WallpaperListButtonView>;
template class GridRowCell<StampListButtonView>;
