/*
 * A label's sizing and shown text come from the text metrics: sizeThatFits measures the text
 * against the asked width, and shownText cuts it to the label's current bounds.
 */
#include "ui/Label.h"

namespace kit {

Label::Label(Rect frame) : View(frame) {
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
}

std::shared_ptr<Label> Label::create(Rect frame, std::string text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(std::move(text));
    return label;
}

Size Label::sizeThatFits(Size size) const {
    // The text wraps only when more than one line is allowed and a positive width is asked. For
    // example, 0 lines at width 100 wrap within 100, while 1 line, or a width of 0, measures the
    // text unwrapped.
    const double width = numberOfLines_ == 1 || size.width <= 0 ? kUnlimitedExtent : size.width;
    return sizeWithFont(text_, font_, {width, kUnlimitedExtent}, lineBreakMode_, numberOfLines_);
}

std::string Label::shownText() const {
    return textShown(text_, font_, bounds().size, numberOfLines_, lineBreakMode_);
}

void Label::describe(Dict& out) const {
    View::describe(out);
    out.set("text", text_);
    // "shown" appears only when the bounds cut the text.
    if (auto shown = shownText(); shown != text_) out.set("shown", std::move(shown));
    out.set("font", font_.name + " " + Value(font_.pointSize).stringValue());
}

}  // namespace kit
