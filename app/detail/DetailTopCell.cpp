/*
 * Lays out the top row of a detail screen at a fixed 320 by 200 points: two count labels, the
 * like, like-count, comment, share and report buttons, a wide main action button titled from the
 * localized mainActionTitle, and a hidden translucent notice with a centred white label. Each
 * button carries one of the class's tag constants, so a single handler can tell them apart. The
 * file only builds the views; it sets no counts, texts or actions beyond the two localized titles.
 */
#include "detail/DetailTopCell.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

std::shared_ptr<kit::Label> countLabel(kit::Rect frame) {
    auto label = kit::Label::create(frame);
    label->setFont(kit::Font::systemFont(12));
    return label;
}

// The background image is set with no control state given, and the tag is set here so every button
// is identified from the moment it is made.
std::shared_ptr<kit::Button> button(kit::Rect frame, const char* background, int tag) {
    auto made = kit::Button::create(kit::ButtonType::Custom, frame);
    made->setTag(tag);
    made->setBackgroundImage(kit::Image::imageNamed(background));
    made->titleLabel()->setFont(kit::Font::boldSystemFont(12));
    return made;
}

}  // namespace

DetailTopCell::DetailTopCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void DetailTopCell::build(const std::string& mainActionTitle) {
    // The frame is fixed rather than taken from the table, so the layout below assumes a 320-point
    // width.
    setFrame(kit::Rect(0, 0, 320, 200));
    auto content = contentView();
    const auto& bundle = kit::Bundle::main();

    dl_count_ = countLabel(kit::Rect(154, 36, 60, 16));
    foot_count_ = countLabel(kit::Rect(244, 36, 60, 16));
    like_button_field_ = button(kit::Rect(134, 60, 44, 30), "detail_like_button.png", kLikeTag);
    like_button_field_->setTitle(bundle.localizedString("Like"));
    like_count_button_ = button(kit::Rect(180, 60, 50, 30), "detail_like_count.png", kLikeCountTag);
    comment_button_ = button(kit::Rect(236, 56, 74, 38), "detail_comment_button.png", kCommentTag);
    share_button_ = button(kit::Rect(134, 98, 86, 26), "detail_share_button.png", kShareTag);
    report_button_ = button(kit::Rect(226, 98, 84, 26), "detail_report_button.png", kReportTag);
    ok_button_ = button(kit::Rect(10, 140, 300, 48), "detail_ok_button.png", kMainActionTag);
    ok_button_->setTitle(bundle.localizedString(mainActionTitle));
    // At 132 points tall, the notice covers the counts and the like, comment, share and report
    // buttons (the lowest ends at y 124) but not the main action button, which starts at y 140.
    not_open_view_ = kit::View::create(kit::Rect(0, 0, 320, 132));
    not_open_view_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.6));
    not_open_view_->setHidden(true);
    not_open_view_->setUserInteractionEnabled(false);  // a notice: the buttons under it still answer
    not_open_label_ = kit::Label::create(kit::Rect(10, 50, 300, 30));
    not_open_label_->setTextColor(kit::Color::white());
    not_open_label_->setTextAlignment(kit::TextAlignment::Center);
    not_open_view_->addSubview(not_open_label_);

    // Each pointer is cast to kit::View so the initializer list has one element type; views are
    // added in list order, so the notice, added last, lies above every button.
    for (const auto& view : {std::static_pointer_cast<kit::View>(dl_count_), std::static_pointer_cast<kit::View>(foot_count_),
                             std::static_pointer_cast<kit::View>(like_button_field_),
                             std::static_pointer_cast<kit::View>(like_count_button_),
                             std::static_pointer_cast<kit::View>(comment_button_),
                             std::static_pointer_cast<kit::View>(share_button_),
                             std::static_pointer_cast<kit::View>(report_button_),
                             std::static_pointer_cast<kit::View>(ok_button_), not_open_view_})
        content->addSubview(view);
}
