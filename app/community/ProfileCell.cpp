/*
 * Builds the self-introduction row, a 320-wide cell whose one clear label is inset 10 points and
 * starts 21 high.
 */
#include "community/ProfileCell.h"

#include "ui/Label.h"

ProfileCell::ProfileCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(kit::Rect(0, 0, 320, 44));
}

std::shared_ptr<ProfileCell> ProfileCell::create() {
    auto cell = std::shared_ptr<ProfileCell>(new ProfileCell());
    cell->profile_label_ = kit::Label::create(kit::Rect(10, 5, 300, 21));
    cell->profile_label_->setBackgroundColor(kit::Color::clear());
    cell->profile_label_->setFont(kit::Font::named("Helvetica", 12));
    // Zero lines lets the label wrap its words over as many lines as the text needs.
    cell->profile_label_->setNumberOfLines(0);
    cell->profile_label_->setLineBreakMode(kit::LineBreakMode::WordWrap);
    cell->contentView()->addSubview(cell->profile_label_);
    return cell;
}
