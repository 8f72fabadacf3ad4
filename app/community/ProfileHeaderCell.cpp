/*
 * Lays out the shared profile header on a 320-wide cell: the icon at the left, the name with the
 * gender and country marks on top, and below the name three count buttons, each with a caption
 * under it. build makes these views, and the subclass adds its right-hand part from kRightPartX.
 * makeCaption gives the subclass the same caption style.
 */
#include "community/ProfileHeaderCell.h"

#include "core/ui/IconImage.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace {

constexpr double kCountWidth = 52;
constexpr double kCountGap = 2;
constexpr double kCountsX = 82;

// The count buttons share one bold face and one title colour for the normal state.
std::shared_ptr<kit::Button> makeCountButton(kit::Rect frame) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->titleLabel()->setFont(kit::Font::named("Helvetica-Bold", 15));
    button->setTitleColor(kit::Color::rgb255(113, 23, 86), kit::ControlStateNormal);
    return button;
}

}  // namespace

ProfileHeaderCell::ProfileHeaderCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(kit::Rect(0, 0, 320, kHeight));
    // The header is never highlighted as selected.
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void ProfileHeaderCell::build() {
    const auto content = contentView();
    user_icon_image_ = IconImage::create(kit::Rect(10, 10, 63, 63));
    content->addSubview(user_icon_image_);
    username_label_ = kit::Label::create(kit::Rect(kCountsX, 6, 150, 20));
    username_label_->setBackgroundColor(kit::Color::clear());
    username_label_->setFont(kit::Font::named("Helvetica-Bold", 16));
    content->addSubview(username_label_);
    gender_image_ = kit::ImageView::create(kit::Rect(kRightPartX, 8, 16, 16));
    content->addSubview(gender_image_);
    country_image_ = kit::ImageView::create(kit::Rect(kRightPartX + 20, 8, 24, 16));
    content->addSubview(country_image_);

    // Column i starts at 82 + i*54, giving x 82, 136 and 190. Each column is 52 wide, so the last
    // ends at 242, just left of kRightPartX at 246.
    const auto countFrame = [](int i, double y, double height) {
        return kit::Rect(kCountsX + i * (kCountWidth + kCountGap), y, kCountWidth, height);
    };
    follow_list_button_ = makeCountButton(countFrame(0, 32, 24));
    follower_list_button_ = makeCountButton(countFrame(1, 32, 24));
    like_list_button_ = makeCountButton(countFrame(2, 32, 24));
    // Captions sit at y 58, just below the buttons, which end at 56.
    follow_label_ = makeCaption(countFrame(0, 58, 14));
    follower_label_ = makeCaption(countFrame(1, 58, 14));
    like_label_ = makeCaption(countFrame(2, 58, 14));
    for (const auto& view : {follow_list_button_, follower_list_button_, like_list_button_})
        content->addSubview(view);
    for (const auto& view : {follow_label_, follower_label_, like_label_}) content->addSubview(view);
}

std::shared_ptr<kit::Label> ProfileHeaderCell::makeCaption(kit::Rect frame) {
    auto label = kit::Label::create(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setFont(kit::Font::named("Helvetica", 10));
    label->setTextColor(kit::Color::white(0.4, 1));
    return label;
}
