/*
 * Builds a blocked-users row in code: a 320x62 cell with a 50-point picture at the left, a bold
 * 16-point name beside it and a 104x32 toggle at the right. The toggle's normal and selected
 * states each carry their own localized title and background image. The list screen only flips the
 * selected state, and the button's look follows.
 */
#include "community/BlockListCell.h"

#include "core/ui/IconImage.h"
#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<BlockListCell> BlockListCell::create() {
    // The inherited constructor is private, so std::make_shared could not reach it; `new` inside
    // the class can.
    auto cell = std::shared_ptr<BlockListCell>(new BlockListCell(kit::TableViewCellStyle::Default, kReuseIdentifier));
    cell->setFrame(kit::Rect(0, 0, 320, 62));
    const auto content = cell->contentView();
    cell->icon_image_ = IconImage::create(kit::Rect(8, 6, 50, 50));
    content->addSubview(cell->icon_image_);
    cell->username_ = kit::Label::create(kit::Rect(65, 18, 127, 22));
    // A clear background lets the row colour set by the list show through the name.
    cell->username_->setBackgroundColor(kit::Color::clear());
    cell->username_->setFont(kit::Font::named("Helvetica-Bold", 16));
    content->addSubview(cell->username_);
    const auto& bundle = kit::Bundle::main();
    cell->block_button_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(195, 15, 104, 32));
    cell->block_button_->setTitle(bundle.localizedString("Block"), kit::ControlStateNormal);
    cell->block_button_->setTitle(bundle.localizedString("Unblock"), kit::ControlStateSelected);
    cell->block_button_->setBackgroundImage(kit::Image::imageNamed("mypage_follow_button.png"), kit::ControlStateNormal);
    cell->block_button_->setBackgroundImage(kit::Image::imageNamed("mypage_notfollow_button.png"),
                                            kit::ControlStateSelected);
    content->addSubview(cell->block_button_);
    return cell;
}
