/*
 * Lays out the captures row once, when it is created: a 320 x 205 row that cannot be selected,
 * with a title at the top and three slots placed by the constants below. Each slot's picture
 * button, heart and count label go into the content view and into three vectors in the same order.
 * Index i of each vector therefore belongs to slot i.
 */
#include "community/HomeImageCell.h"

#include "core/ui/IconButton.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

constexpr double kSlotWidth = 80;
constexpr double kSlotHeight = 107;
constexpr double kSlotsLeft = 22;
constexpr double kSlotGap = 19;
constexpr double kSlotsTop = 24;

}  // namespace

HomeImageCell::HomeImageCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(kit::Rect(0, 0, 320, 205));
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<HomeImageCell> HomeImageCell::create() {
    auto cell = std::shared_ptr<HomeImageCell>(new HomeImageCell());
    const auto content = cell->contentView();
    cell->title_label_ = kit::Label::create(kit::Rect(10, 2, 300, 20));
    cell->title_label_->setBackgroundColor(kit::Color::clear());
    cell->title_label_->setFont(kit::Font::named("Helvetica-Bold", 13));
    content->addSubview(cell->title_label_);
    for (int i = 0; i < kSlots; ++i) {
        // Slot i starts at 22 + i × 99, giving 22, 121 and 220. The last slot ends at 300, leaving
        // 20 points on the right of the 320-point row.
        const double left = kSlotsLeft + i * (kSlotWidth + kSlotGap);
        auto slot = IconButton::create(kit::Rect(left, kSlotsTop, kSlotWidth, kSlotHeight));
        // The heart sits 2 points under the slot, at y 133 (24 + 107 + 2). The count starts 2
        // points right of the heart and takes the slot's remaining 58 points.
        auto heart = kit::Button::create(kit::ButtonType::Custom, kit::Rect(left, kSlotsTop + kSlotHeight + 2, 20, 20));
        heart->setBackgroundImage(kit::Image::imageNamed("mypage_heart_off.png"), kit::ControlStateNormal);
        heart->setBackgroundImage(kit::Image::imageNamed("mypage_heart_on.png"), kit::ControlStateSelected);
        auto count = kit::Label::create(kit::Rect(left + 22, kSlotsTop + kSlotHeight + 2, kSlotWidth - 22, 20));
        count->setBackgroundColor(kit::Color::clear());
        count->setFont(kit::Font::named("Helvetica-Bold", 12));
        content->addSubview(slot);
        content->addSubview(heart);
        content->addSubview(count);
        cell->home_images_.push_back(std::move(slot));
        cell->good_heart_buttons_.push_back(std::move(heart));
        cell->good_count_labels_.push_back(std::move(count));
    }
    return cell;
}
