#include "home/TopMenuRowCell.h"

#include "home/CPI_IconButtonView.h"
#include "home/IconButtonView.h"
#include "home/StampButtonView.h"
#include "home/UserButtonView.h"
#include "home/WallPaperButtonView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"

namespace {

std::shared_ptr<kit::ImageView> pictureView(const std::string& name, kit::Rect frame) {
    auto view = kit::ImageView::create(frame);
    view->setImage(kit::Image::imageNamed(name));
    return view;
}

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
    const kit::Rect stripFrame{0, 38, 320, layout.height};
    addSubview(pictureView(layout.stripBack, stripFrame));
    addSubview(pictureView("top_menu_bar.png", {0, 0, 320, 40}));
    addSubview(pictureView(layout.arrow, {6, 10, 21, 21}));

    if (layout.allButton) {
        allButton_ = kit::Button::create(kit::ButtonType::Custom, {275, 3, 44, 33});
        allButton_->setBackgroundImage(kit::Image::imageNamed("top_to_all.png"));
        allButton_->setTag(kAllButtonTag);
        addSubview(allButton_);
    }

    scrollView_ = kit::ScrollView::create(stripFrame);
    auto strip = kit::View::create({0, 0, layout.width, layout.height});
    for (std::size_t i = 0; i < kSlots; ++i) {
        kit::Rect frame = layout.firstSlot;
        frame.origin.x += layout.step * static_cast<double>(i);
        slots_[i] = Slot::create(frame);
        slots_[i]->setTag(kFirstSlotTag + static_cast<int>(i));
        strip->addSubview(slots_[i]);
        if (layout.badge) {
            auto badge = kit::ImageView::withImage(kit::Image::imageNamed(badgeName(layout.badge->prefix, i + 1)));
            badge->setCenter({frame.width() / 2 + layout.badge->dx, layout.badge->y});
            slots_[i]->addSubview(badge);
        }
    }
    scrollView_->setContentSize(strip->frame().size);
    scrollView_->addSubview(strip);
    addSubview(scrollView_);

    menuTitleLabel_ = kit::Label::create({32, 10, 205, 21});
    menuTitleLabel_->setBackgroundColor(kit::Color::clear());
    menuTitleLabel_->setTextColor(kit::Color::white());
    menuTitleLabel_->setFont(kit::Font::boldSystemFont(17));
    addSubview(menuTitleLabel_);
}

template <class Slot>
void TopMenuRowCell<Slot>::wireAllButton(const std::shared_ptr<HomeRowTarget>& mainView,
                                         HomeRowTarget::Action action) {
    allButton_->removeAllTargets();
    if (mainView) allButton_->addTarget(mainView, action, kit::ControlEventTouchUpInside);
}

template class TopMenuRowCell<CPI_IconButtonView>;
template class TopMenuRowCell<IconButtonView>;
template class TopMenuRowCell<StampButtonView>;
template class TopMenuRowCell<UserButtonView>;
template class TopMenuRowCell<WallPaperButtonView>;
