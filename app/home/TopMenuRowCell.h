#pragma once
// What the menu rows of the home screen share (the cells of new items, rankings, attention menus,
// promoted apps, home-screen images and popular users): a title bar with the menu's title, an arrow
// and an all button, and under it a strip of ten slots that scrolls sideways. Built once, bottom to
// top: the strip background at (0, 38, 320, H); the bar "top_menu_bar.png" at (0, 0, 320, 40); the
// arrow at (6, 10, 21, 21); the all button "top_to_all.png" at (275, 3, 44, 33), tagged 16 (not in
// every row); a scroll view at (0, 38, 320, H) holding a strip of W × H with the ten slots, slot i
// tagged 32 + i; last the title label at (32, 10, 205, 21) (bold system font 17, white, on clear).
// A ranking row puts a badge numbered 1 to 10 from the left on top of each slot, whatever the
// number of items. Every view sits on the cell itself, not in its content view, so a screen that
// empties the content view of a reused cell leaves them in place. A fill changes only the slots
// it has items for; items past the tenth are not shown.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "core/UVListOf.h"
#include "home/HomeRowTarget.h"
#include "ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
class ScrollView;
}  // namespace kit

template <class Slot>
class TopMenuRowCell : public kit::TableViewCell {
public:
    static constexpr int kFirstSlotTag = 32;
    static constexpr std::size_t kSlots = 10;

    const std::shared_ptr<kit::Label>& menuTitleLabel() const { return menuTitleLabel_; }
    const std::shared_ptr<kit::Button>& allButton() const { return allButton_; }  // none in some rows
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<Slot>& slot(std::size_t index) const { return slots_.at(index); }

protected:
    // A badge's picture is named `prefix` followed by the slot's number and ".png"; its centre is
    // (slot width / 2 + dx, y) in the slot.
    struct Badge {
        const char* prefix;
        double dx;
        double y;
    };
    struct Layout {
        const char* stripBack;
        double height;  // H
        double width;   // W
        kit::Rect firstSlot;
        double step;  // slot i is moved right by i × step
        const char* arrow;
        const Badge* badge;  // none when null
        bool allButton;
    };

    explicit TopMenuRowCell(std::string reuseIdentifier);
    void setUp(const Layout& layout);
    // The all button sends `action` to `mainView` on touch-up-inside, in place of what it sent before.
    void wireAllButton(const std::shared_ptr<HomeRowTarget>& mainView, HomeRowTarget::Action action);
    // Calls fill(slot i, item i) for the first ten items; a nil list fills nothing.
    template <class T, class Fill>
    void fillSlots(const UVListOf<T>& items, Fill fill) {
        if (!items) return;
        const std::size_t count = std::min(items->size(), kSlots);
        for (std::size_t i = 0; i < count; ++i) fill(*slots_[i], (*items)[i]);
    }

private:
    std::shared_ptr<kit::Label> menuTitleLabel_;
    std::shared_ptr<kit::Button> allButton_;
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::array<std::shared_ptr<Slot>, kSlots> slots_;
};

class CPI_IconButtonView;
class IconButtonView;
class StampButtonView;
class UserButtonView;
class WallPaperButtonView;

extern template class TopMenuRowCell<CPI_IconButtonView>;
extern template class TopMenuRowCell<IconButtonView>;
extern template class TopMenuRowCell<StampButtonView>;
extern template class TopMenuRowCell<UserButtonView>;
extern template class TopMenuRowCell<WallPaperButtonView>;
