/*
 * Builds the section header view that shows a grid's "a-b" range above its rows.
 */
#include "lists/GridPagerCells.h"

#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

std::shared_ptr<kit::View> sectionHeaderView(const std::string& text) {
    constexpr double kHeight = 40;
    auto header = kit::ImageView::create(kit::Rect(0, 0, 320, kHeight));
    header->setImage(kit::Image::imageNamed("top_section.png"));
    auto label = kit::Label::create(kit::Rect(5, 0, 200, kHeight), text);
    label->setTextColor(kit::Color::white());
    // A clear background lets the header image show behind the white text.
    label->setBackgroundColor(kit::Color::clear());
    header->addSubview(label);
    return header;
}
