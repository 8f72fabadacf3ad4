// Named pictures stand in for artwork this build does not have: a pale shape in a colour of the
// name. A light text laid over one was meant for dark artwork, so the stand-in is darkened under
// it, and a dark text's is lightened (the pale shape alone is dark over a dark screen); a chosen
// button's stand-in is tinted, as its artwork would show the choice.
#include <optional>

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ViewPainters.h"

namespace kit {
namespace {

double luminance(const Color& c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; }

std::optional<Color> textColourOf(const View& view) {
    if (const auto* label = dynamic_cast<const Label*>(&view); label && !label->text().empty() && !label->isHidden())
        return label->textColor();
    if (const auto* button = dynamic_cast<const Button*>(&view); button && !button->currentTitle().empty())
        return button->currentTitleColor();
    return std::nullopt;
}

// The colour of a text a view lays over what lies under it: none for a button's title, which lies
// on the button's own background picture.
std::optional<Color> textColourLaidOver(const View& view) {
    if (const auto* button = dynamic_cast<const Button*>(&view); button && button->currentBackgroundImage())
        return std::nullopt;
    return textColourOf(view);
}

// The colour of a text that lies over `view`: its own title, a child's, or a later sibling's (or
// that sibling's child's) that overlaps it.
std::optional<Color> textColourOver(const View& view) {
    if (auto own = textColourOf(view)) return own;
    for (const auto& child : view.subviews())
        if (!child->isHidden() && child->frame().intersects(view.bounds()))
            if (auto colour = textColourOf(*child)) return colour;
    const auto parent = view.superview();
    if (!parent) return std::nullopt;
    bool after = false;
    for (const auto& sibling : parent->subviews()) {
        if (sibling.get() == &view) {
            after = true;
            continue;
        }
        if (!after || sibling->isHidden() || !sibling->frame().intersects(view.frame())) continue;
        if (auto colour = textColourLaidOver(*sibling)) return colour;
        for (const auto& child : sibling->subviews()) {
            const Rect at(sibling->frame().x() + child->frame().x(), sibling->frame().y() + child->frame().y(),
                          child->frame().width(), child->frame().height());
            if (at.intersects(view.frame()))
                if (auto colour = textColourLaidOver(*child)) return colour;
        }
    }
    return std::nullopt;
}

}  // namespace

bool isStandInArtwork(const Image& picture) {
    const std::string& name = picture.name();
    const auto endsWith = [&name](const char* end) {
        const std::string tail(end);
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith(".png") || endsWith(".jpg");
}

void shadeStandIn(Canvas& canvas, const View& view, const Image& picture, Rect where) {
    if (!isStandInArtwork(picture)) return;
    if (const auto text = textColourOver(view); text && luminance(*text) > 0.6)
        canvas.fill(where, Color::white(0, 0.55));
    else if (text && luminance(*text) < 0.4)
        canvas.fill(where, Color::white(1, 0.55));
    if (const auto* button = dynamic_cast<const Button*>(&view); button && button->isSelected())
        canvas.fill(where, Color::rgba(0, 122 / 255.0, 1, 0.35));
}

}  // namespace kit
