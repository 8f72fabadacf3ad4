/*
 * Builds the two comment row layouts and fills them. Each subclass's build places its subviews
 * through the shared add helpers, and setUserIcon or setRepComment fills the shared parts before
 * calling the virtual fillButtons for the subclass's own buttons. Every button is rewired through
 * wire, which drops old targets before adding the screen, so refilling a row leaves one action per
 * button. The helpers store into the base's private fields, so a build must call addCommentLabel,
 * addTimeLabel, addIconButtonView and addRepName before any fill, since the fill methods
 * dereference all four.
 */
#include "detail/CommentRowCell.h"

#include "core/UVComment.h"
#include "detail/CommentPageIconButtonView.h"
#include "detail/CommentRowTarget.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextMetrics.h"

namespace {

kit::Font boldFont(double size) { return kit::Font::named("Helvetica-Bold", size); }

// A left-aligned title button on clear, white when highlighted.
std::shared_ptr<kit::Button> titleButton(kit::Rect frame, double fontSize, kit::Color color) {
    // Shared by the name button and the reply-target button; the caller sets the frame, font size
    // and normal title color.
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->titleLabel()->setFont(boldFont(fontSize));
    button->setTitleColor(std::move(color), kit::ControlStateNormal);
    button->setTitleColor(kit::Color::white(), kit::ControlStateHighlighted);
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    button->setBackgroundColor(kit::Color::clear());
    return button;
}

}  // namespace

CommentRowCell::CommentRowCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void CommentRowCell::addCommentLabel(kit::Rect frame) {
    comment_label_ = kit::Label::create(frame);
    comment_label_->setFont(boldFont(11));
    comment_label_->setNumberOfLines(0);
    comment_label_->setBackgroundColor(kit::Color::clear());
    contentView()->addSubview(comment_label_);
}

void CommentRowCell::addTimeLabel(kit::Rect frame, kit::TextAlignment alignment) {
    time_label_ = kit::Label::create(frame);
    time_label_->setFont(boldFont(10));
    time_label_->setTextAlignment(alignment);
    time_label_->setTextColor(kit::Color::rgb255(143, 143, 143));
    contentView()->addSubview(time_label_);
}

void CommentRowCell::addIconButtonView(kit::Rect frame) {
    iconButtonView_ = CommentPageIconButtonView::initWithFrame(frame);
    contentView()->addSubview(iconButtonView_);
}

void CommentRowCell::addRepName(kit::Rect frame) {
    // Orange-red and hidden from the start; only setRepComment shows it, so a plain comment row
    // never shows the reply target.
    rep_name_ = titleButton(frame, 11, kit::Color::rgb255(255, 69, 0));
    rep_name_->setHidden(true);
    contentView()->addSubview(rep_name_);
}

std::shared_ptr<kit::Button> CommentRowCell::addImageButton(kit::Rect frame, const char* image,
                                                            const char* accessibilityLabel) {
    auto button = kit::Button::create(kit::ButtonType::Custom, frame);
    button->setBackgroundImage(kit::Image::imageNamed(image), kit::ControlStateNormal);
    button->setAccessibilityLabel(accessibilityLabel);
    contentView()->addSubview(button);
    return button;
}

void CommentRowCell::wire(kit::Button& button, const std::shared_ptr<CommentRowTarget>& mainView,
                          void (CommentRowTarget::*action)(kit::Button&)) {
    // Removing first replaces the previous action rather than adding to it; a null mainView leaves
    // the button with no action at all.
    button.removeAllTargets();
    if (mainView) button.addTarget(mainView, action, kit::ControlEventTouchUpInside);
}

void CommentRowCell::setRepComment(const std::shared_ptr<UVComment>& comment,
                                   const std::shared_ptr<ImageStore>& mainImageStore,
                                   const std::shared_ptr<CommentRowTarget>& mainView, int row, const UVText& repName,
                                   std::int64_t repUserId) {
    rep_name_->setHidden(false);
    rep_name_->setTitle("To:" + repName.value_or(""), kit::ControlStateNormal);
    rep_name_->setTag(repUserId);
    wire(*rep_name_, mainView, &CommentRowTarget::Push_RepNameButton);
    // The shift adds to the label's current y, so in CommentPageCell the text moves from y 30 to
    // 38; a second call on the same cell would move it to 46.
    kit::Rect frame = comment_label_->frame();
    frame.origin.y += kReplyShift;
    comment_label_->setFrame(frame);
    // Called after the shift because setUserIcon keeps the label's origin and only changes its
    // size, so the shifted y survives.
    setUserIcon(comment, mainImageStore, mainView, row);
}

void CommentRowCell::setUserIcon(const std::shared_ptr<UVComment>& comment,
                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<CommentRowTarget>& mainView, int row) {
    iconButtonView_->setUVIcon(comment, mainImageStore, mainView, row);
    // A null comment stops once the picture view has hidden itself; the text, time and buttons
    // keep what they held.
    if (!comment) return;
    const std::string text = comment->description().value_or("");
    // Measures the text wrapped within 180 points of width and up to 4000 of height; the label
    // takes that size at its existing origin, then sizeToFit lets the label adjust it to its own
    // text.
    const kit::Size size = kit::sizeWithFont(text, boldFont(11), {180, 4000}, kit::LineBreakMode::WordWrap);
    comment_label_->setText(text);
    const kit::Point origin = comment_label_->frame().origin;
    comment_label_->setFrame(kit::Rect(origin.x, origin.y, size.width, size.height));
    comment_label_->sizeToFit();
    time_label_->setText(comment->date().value_or(""));
    // Last step, with the comment dereferenced, which the null check above makes valid.
    fillButtons(*comment, mainView, row);
}

std::shared_ptr<CommentPageCell> CommentPageCell::initWithStyle(std::string reuseIdentifier) {
    auto cell = std::make_shared<CommentPageCell>(std::move(reuseIdentifier));
    cell->build();
    return cell;
}

void CommentPageCell::build() {
    // Subviews stack in the order added, so the reply target added later (y 20 to 41) is drawn
    // over the lower part of this name button (y 5 to 26).
    name_label_ = titleButton(kit::Rect(65, 5, 140, 21), 12, kit::Color::rgb255(0, 0, 128));
    contentView()->addSubview(name_label_);
    addCommentLabel(kit::Rect(65, 30, 180, 50));
    addTimeLabel(kit::Rect(220, 5, 100, 21), kit::TextAlignment::Right);
    addIconButtonView(kit::Rect(5, 5, 35, 35));
    res_btn_ = addImageButton(kit::Rect(243, 30, 71, 30), "comment_rep_btn.png", "Reply");
    addRepName(kit::Rect(65, 20, 140, 21));
    translate_btn_ = addImageButton(kit::Rect(13, 60, 34, 35), "comment_translate_square_btn.png", "Translate");
}

void CommentPageCell::fillButtons(const UVComment& comment, const std::shared_ptr<CommentRowTarget>& mainView,
                                  int row) {
    name_label_->setTitle(comment.user_name().value_or(""), kit::ControlStateNormal);
    // The row as tag is how Push_NameButton tells which comment was tapped; the reply and
    // translate buttons are tagged the same way.
    name_label_->setTag(row);
    wire(*name_label_, mainView, &CommentRowTarget::Push_NameButton);
    res_btn_->setTag(row);
    wire(*res_btn_, mainView, &CommentRowTarget::Push_RepButton);
    translate_btn_->setTag(row);
    wire(*translate_btn_, mainView, &CommentRowTarget::Push_CommentTranslateButton);
}

std::shared_ptr<MyCommentCell> MyCommentCell::initWithStyle(std::string reuseIdentifier) {
    auto cell = std::make_shared<MyCommentCell>(std::move(reuseIdentifier));
    cell->build();
    return cell;
}

void MyCommentCell::build() {
    trash_btn_ = addImageButton(kit::Rect(275, 60, 32, 32), "about_icon_comment_delete_button.png", "Delete");
    addCommentLabel(kit::Rect(70, 34, 180, 21));
    addTimeLabel(kit::Rect(70, 5, 100, 21), kit::TextAlignment::Left);
    addIconButtonView(kit::Rect(265, 5, 35, 35));
    addRepName(kit::Rect(70, 20, 140, 21));
}

void MyCommentCell::fillButtons(const UVComment& comment, const std::shared_ptr<CommentRowTarget>& mainView,
                                int /*row*/) {
    // Tagged with the comment's id instead of the row, which this layout does not use.
    trash_btn_->setTag(comment.comment_id());
    wire(*trash_btn_, mainView, &CommentRowTarget::Push_Comment_Delete);
}
