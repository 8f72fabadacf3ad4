/*
 * Button keeps per-state maps of titles, title colours, images and background images, and resolves
 * each lookup through forState: an exact match for the state, else the normal entry. Every title
 * change and every enabled, selected or highlighted change writes the resolved current title into
 * titleLabel_, so the label follows both the titles and the state. Colours and images are resolved
 * only when asked for.
 */
#include "ui/Button.h"

#include <algorithm>

namespace kit {
namespace {

// The value for exactly `state`, else the normal one; nullptr when neither is set.
template <class T>
const T* forState(const std::map<std::uint32_t, T>& values, std::uint32_t state) {
    auto found = values.find(state);
    // A combined state such as highlighted and selected matches only an entry set for that exact
    // combination; an entry for highlighted alone is skipped and the lookup falls back to normal.
    if (found == values.end()) found = values.find(ControlStateNormal);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

Button::Button(ButtonType type, Rect frame) : Control(frame), type_(type), titleLabel_(Label::create()) {
    titleLabel_->setBackgroundColor(Color::clear());
    // Custom buttons use 18-point bold; every other type uses 15-point.
    titleLabel_->setFont(Font::boldSystemFont(type == ButtonType::Custom ? 18 : 15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
}

std::shared_ptr<Button> Button::create(ButtonType type, Rect frame) { return std::make_shared<Button>(type, frame); }

void Button::setTitle(std::string title, std::uint32_t state) {
    titles_[state] = std::move(title);
    // Done even when the state set is not the current one, since the label always shows the
    // resolved current title.
    showCurrentTitle();
}

std::string Button::title(std::uint32_t state) const {
    const std::string* title = forState(titles_, state);
    return title ? *title : std::string();
}

// Unlike setTitle, this does not touch the title label.
void Button::setTitleColor(Color color, std::uint32_t state) { titleColors_[state] = std::move(color); }

Color Button::titleColor(std::uint32_t state) const {
    if (const Color* color = forState(titleColors_, state)) return *color;
    // With no entry for the state or for normal, the colour depends on the type: white for custom
    // buttons and one fixed colour for the others.
    return type_ == ButtonType::Custom ? Color::white() : Color::rgba(0.196, 0.31, 0.522);
}

void Button::setImage(std::shared_ptr<const Image> image, std::uint32_t state) { images_[state] = std::move(image); }

std::shared_ptr<const Image> Button::image(std::uint32_t state) const {
    const auto* image = forState(images_, state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, std::uint32_t state) {
    backgroundImages_[state] = std::move(image);
}

std::shared_ptr<const Image> Button::backgroundImage(std::uint32_t state) const {
    const auto* image = forState(backgroundImages_, state);
    return image ? *image : nullptr;
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    showCurrentTitle();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    showCurrentTitle();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    showCurrentTitle();
}

void Button::showCurrentTitle() { titleLabel_->setText(currentTitle()); }

Size Button::sizeThatFits(Size) const {
    const Size text = sizeWithFont(currentTitle(), titleLabel_->font());
    const auto image = currentImage();
    const Size picture = image ? image->size() : Size{};
    // The proposed size is ignored. Width adds title, image and horizontal insets; height is the
    // taller of the inset title and the image.
    return {text.width + picture.width + titleEdgeInsets_.left + titleEdgeInsets_.right,
            std::max(text.height + titleEdgeInsets_.top + titleEdgeInsets_.bottom, picture.height)};
}

void Button::describe(Dict& out) const {
    Control::describe(out);
    if (const std::string title = currentTitle(); !title.empty()) out.set("title", title);
    if (const auto image = currentImage()) out.set("image", image->displayName());
    if (const auto background = currentBackgroundImage()) out.set("background", background->displayName());
}

}  // namespace kit
