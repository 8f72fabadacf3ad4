/*
 * Builds table rows of three thumbnail buttons and a "View more" button. Each subclass's create
 * constructs the cell at its own height (85, 130 or 90), then calls build once with its thumbnail
 * size (57×57, 64×114 or 70×70). The accessors hand the buttons to whatever fills the row.
 */
#include "community/MypageItemListCell.h"

#include "core/Localized.h"
#include "core/ui/IconButton.h"
#include "core/ui/STButton.h"
#include "core/ui/WPButton.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

constexpr double kItemSlotsLeft = 10;
constexpr double kItemSlotGap = 8;

}  // namespace

template <class Thumb>
MypageItemListCell<Thumb>::MypageItemListCell(std::string reuseIdentifier, double height)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // The width is fixed at 320, and build centres everything against this frame's height, so the
    // frame must be set before build runs.
    setFrame(kit::Rect(0, 0, 320, height));
}

template <class Thumb>
void MypageItemListCell<Thumb>::build(kit::Size thumbnail) {
    const auto content = contentView();
    // For an icon row, (85 − 57) / 2 = 14.
    const double top = (frame().height() - thumbnail.height) / 2;
    // build appends rather than replaces, so it runs only once per cell, from create.
    for (int i = 0; i < kSlots; ++i) {
        buttons_.push_back(
            Thumb::create(kit::Rect(kItemSlotsLeft + i * (thumbnail.width + kItemSlotGap), top, thumbnail.width, thumbnail.height)));
        content->addSubview(buttons_.back());
    }
    more_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(240, (frame().height() - 30) / 2, 70, 30));
    more_button_->setBackgroundImage(kit::Image::imageNamed("mypage_more_button.png"), kit::ControlStateNormal);
    more_button_->titleLabel()->setFont(kit::Font::named("Helvetica-Bold", 10));
    more_button_->setTitle(localized("View more"), kit::ControlStateNormal);
    content->addSubview(more_button_);
}

// These explicit instantiations match the header's extern declarations, so the template's members
// are compiled only here.
template class MypageItemListCell<IconButton>;
template class MypageItemListCell<WPButton>;
template class MypageItemListCell<STButton>;

MypageIconListCell::MypageIconListCell() : MypageItemListCell(kReuseIdentifier, 85) {}
MypageWPListCell::MypageWPListCell() : MypageItemListCell(kReuseIdentifier, 130) {}
MypageSTListCell::MypageSTListCell() : MypageItemListCell(kReuseIdentifier, 90) {}

std::shared_ptr<MypageIconListCell> MypageIconListCell::create() {
    auto cell = std::shared_ptr<MypageIconListCell>(new MypageIconListCell());
    cell->build({57, 57});
    return cell;
}

std::shared_ptr<MypageWPListCell> MypageWPListCell::create() {
    auto cell = std::shared_ptr<MypageWPListCell>(new MypageWPListCell());
    cell->build({64, 114});
    return cell;
}

std::shared_ptr<MypageSTListCell> MypageSTListCell::create() {
    auto cell = std::shared_ptr<MypageSTListCell>(new MypageSTListCell());
    cell->build({70, 70});
    return cell;
}
