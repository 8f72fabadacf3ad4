#pragma once
// What the four-across grid rows share (IconListDetailCell, WallpaperListDetailCell,
// StampListDetailCell): the row background "mypage_icon_listback.png" at (0, 0), 320 wide, and the
// row's four item views, slot i at (x0 + step × i, y) and tagged 4096 + i. The background is on the
// cell from the start. A fill puts it back first when something took it off, then places the four
// item views on the cell in slot order (one already there moves to the front), gives each its
// button back when it lost it, and fills slot i with entry i, or with nil past the entries. A kind
// that renews its item views before a fill starts each slot from a new view.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "ui/TableViewCell.h"

namespace kit {
class ImageView;
}

template <class ItemView>
class GridRowCell : public kit::TableViewCell {
public:
    static constexpr int kFirstItemTag = 4096;
    static constexpr std::size_t kSlots = 4;
    using Items = std::array<std::shared_ptr<ItemView>, kSlots>;

    const std::shared_ptr<kit::ImageView>& iconListBack() const { return iconListBack_; }
    const Items& images() const { return images_; }

protected:
    struct Layout {
        double backHeight;
        kit::Rect firstItem;  // slot 0; slot i is moved right by i × step
        double step;
    };

    explicit GridRowCell(std::string reuseIdentifier);
    // Entry `slot` of a row's list, or an empty value past its end.
    template <class T>
    static T entry(const std::vector<T>& list, std::size_t slot) {
        return slot < list.size() ? list[slot] : T{};
    }
    void setUp(const Layout& layout);
    // Takes the item views off the cell and makes four new ones in their places.
    void renewItemViews();
    // Places the background and the item views, then calls fill(view, slot) for every slot.
    template <class Fill>
    void fillSlots(Fill fill) {
        placeViews();
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            images_[slot]->addButtonToView();
            fill(*images_[slot], slot);
        }
    }

private:
    void placeViews();

    Layout layout_{};
    std::shared_ptr<kit::ImageView> iconListBack_;
    Items images_;
};

class IconListButtonView;
class WallpaperListButtonView;
class StampListButtonView;

extern template class GridRowCell<IconListButtonView>;
extern template class GridRowCell<WallpaperListButtonView>;
extern template class GridRowCell<StampListButtonView>;
