/*
 * Builds the layout the home-screen menu rows share from the Layout each row passes once, and
 * wires their all button. setUp adds views bottom to top, so each later view draws over the
 * earlier ones. The slots go on a strip inside a scroll view whose content size is the strip's
 * size, so a strip wider than 320 scrolls sideways.
 */
#include "home/TopMenuRowCell.h"

#include "home/CPI_IconButtonView.h"
#include "home/IconButtonView.h"
#include "home/MenuTitleBar.h"
#include "home/StampButtonView.h"
#include "home/UserButtonView.h"
#include "home/WallPaperButtonView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace {

// badgeName("frame_", 3) gives "frame_3.png".
std::string badgeName(const char* prefix, std::size_t number) {
    return prefix + std::to_string(number) + ".png";
}

}  // namespace

template <class Slot>
TopMenuRowCell<Slot>::TopMenuRowCell(std::string reuseIdentifier)
    : TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

template <class Slot>
void TopMenuRowCell<Slot>::setUp(const Layout& layout) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The strip background and the scroll view share this frame: 38 down, so the 40-high bar
    // overlaps them by 2.
    const kit::Rect stripFrame{0, 38, 320, layout.height};
    auto stripBack = kit::ImageView::create(stripFrame);
    stripBack->setImage(kit::Image::imageNamed(layout.stripBack));
    addSubview(stripBack);
    addSubview(menu_title_bar::makeBar(320));
    addSubview(menu_title_bar::makeArrow(layout.arrow));

    // A layout without the button leaves allButton_ null.
    if (layout.allButton) {
        allButton_ = menu_title_bar::makeAllButton(320);
        addSubview(allButton_);
    }

    scrollView_ = kit::ScrollView::create(stripFrame);
    auto strip = kit::View::create({0, 0, layout.width, layout.height});
    for (std::size_t i = 0; i < kSlots; ++i) {
        kit::Rect frame = layout.firstSlot;
        // With the stamp layout (first x 15, step 85), slot 9 lands at x = 15 + 765 = 780 and ends
        // at 860, inside the 870-wide strip.
        frame.origin.x += layout.step * static_cast<double>(i);
        slots_[i] = Slot::create(frame);
        slots_[i]->setTag(kFirstSlotTag + static_cast<int>(i));
        strip->addSubview(slots_[i]);
        if (layout.badge) {
            // Numbers start at 1, so slot 0 gets badge 1; the badge is a subview of the slot and
            // moves with it.
            auto badge = kit::ImageView::withImage(kit::Image::imageNamed(badgeName(layout.badge->prefix, i + 1)));
            // For 80-wide stamp slots with dx -10, the badge centre x is 40 - 10 = 30.
            badge->setCenter({frame.width() / 2 + layout.badge->dx, layout.badge->y});
            slots_[i]->addSubview(badge);
        }
    }
    // Setting the content size to the whole strip lets the scroll view pan across all of W.
    scrollView_->setContentSize(strip->frame().size);
    scrollView_->addSubview(strip);
    addSubview(scrollView_);

    menuTitleLabel_ = menu_title_bar::makeTitleLabel();
    addSubview(menuTitleLabel_);
}

template <class Slot>
void TopMenuRowCell<Slot>::wireAllButton(const std::shared_ptr<HomeRowTarget>& mainView,
                                         HomeRowTarget::Action action) {
    menu_title_bar::wireAllButton(*allButton_, mainView, action);
}

template class TopMenuRowCell<CPI_IconButtonView>;
template class TopMenuRowCell<IconButtonView>;
template class TopMenuRowCell<StampButtonView>;
template class TopMenuRowCell<UserButtonView>;
template class TopMenuRowCell<WallPaperButtonView>;
