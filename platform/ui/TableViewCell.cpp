/*
 * Builds, lays out and describes a table row's view. Each part getter makes its part on first use
 * and lays the cell out again, so a new part gets a frame at once. makeLabel styles a label by the
 * cell style and puts it in the content view. replacePart and the selection setters keep the
 * backgrounds in z-order and route every state change through showSelection. layoutSubviews splits
 * the width between the accessory at the right and the content view, where the image and labels
 * are placed by style.
 */
#include "ui/TableViewCell.h"

#include <algorithm>
#include <tuple>

#include "ui/ImageView.h"
#include "ui/Label.h"

namespace kit {

namespace {

constexpr double kMargin = 10;
constexpr double kValue2TitleWidth = 67;

// Width kept free at the right for an accessory type; layoutSubviews ignores it once an accessory
// view is set, since that view's own width is used instead.
double accessoryWidth(TableViewCellAccessoryType type) {
    switch (type) {
    case TableViewCellAccessoryType::None: return 0;
    case TableViewCellAccessoryType::DisclosureIndicator: return 20;
    case TableViewCellAccessoryType::DetailDisclosureButton: return 33;
    case TableViewCellAccessoryType::Checkmark: return 20;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// The name describe writes under "accessory"; describe skips None, so its empty string is never
// written.
const char* accessoryName(TableViewCellAccessoryType type) {
    switch (type) {
    case TableViewCellAccessoryType::None: return "";
    case TableViewCellAccessoryType::DisclosureIndicator: return "disclosureIndicator";
    case TableViewCellAccessoryType::DetailDisclosureButton: return "detailDisclosureButton";
    case TableViewCellAccessoryType::Checkmark: return "checkmark";
    }
    return "";
}

}  // namespace

// Every cell starts 320 by 44 with a white background, whatever its style.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
}

std::shared_ptr<View> TableViewCell::contentView() {
    if (!contentView_) {
        contentView_ = View::create();
        // Above the backgrounds, under whatever else the cell holds.
        insertSubview(contentView_, (backgroundView_ ? 1 : 0) + (selectedBackgroundView_ ? 1 : 0));
        // Laid out again because layoutSubviews places nothing until the content view exists.
        layoutSubviews();
    }
    return contentView_;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        // makeLabel adds the label to the content view, making that view first if needed.
        textLabel_ = makeLabel(false);
        layoutSubviews();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // The default style never gets a detail label, so every call returns null for it.
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = makeLabel(true);
        layoutSubviews();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView()->addSubview(imageView_);
        // The image view gets a frame only once it holds an image; until then it keeps whatever
        // frame it had.
        layoutSubviews();
    }
    return imageView_;
}

std::shared_ptr<Label> TableViewCell::makeLabel(bool detail) {
    auto label = Label::create();
    label->setBackgroundColor(Color::clear());
    // This blue colours the value in Value1 and the title in Value2.
    const Color blue = Color::rgba(0.22, 0.33, 0.53);
    switch (style_) {
    case TableViewCellStyle::Default:
        label->setFont(Font::boldSystemFont(17));
        break;
    case TableViewCellStyle::Value1:
        label->setFont(detail ? Font::systemFont(17) : Font::boldSystemFont(17));
        if (detail) {
            label->setTextColor(blue);
            label->setTextAlignment(TextAlignment::Right);
        }
        break;
    case TableViewCellStyle::Value2:
        label->setFont(detail ? Font::boldSystemFont(15) : Font::boldSystemFont(12));
        if (!detail) {
            label->setTextColor(blue);
            label->setTextAlignment(TextAlignment::Right);
        }
        break;
    case TableViewCellStyle::Subtitle:
        label->setFont(detail ? Font::systemFont(14) : Font::boldSystemFont(17));
        if (detail) label->setTextColor(Color::white(0.5, 1));
        break;
    }
    contentView()->addSubview(label);
    return label;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    layoutSubviews();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) { replacePart(accessoryView_, std::move(view)); }

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) { replacePart(backgroundView_, std::move(view)); }

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    replacePart(selectedBackgroundView_, std::move(view));
}

// Puts a part in its slot: backgrounds behind everything (the plain one lowest), the rest on top.
void TableViewCell::replacePart(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    // The old part leaves the cell first; a null view just empties the slot.
    if (slot) slot->removeFromSuperview();
    slot = std::move(view);
    if (slot) addSubview(slot);
    // Order matters: the selected background goes to the back first, then the plain background
    // goes behind it, leaving the plain one lowest and the selected one just above it.
    if (selectedBackgroundView_) sendSubviewToBack(selectedBackgroundView_.get());
    if (backgroundView_) sendSubviewToBack(backgroundView_.get());
    // A newly set selected background is shown or hidden to match the current state at once.
    showSelection();
    layoutSubviews();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    showSelection();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    showSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
    highlighted_ = highlighted;
    showSelection();
}

void TableViewCell::setEditing(bool editing, bool /*animated*/) { editing_ = editing; }

void TableViewCell::prepareForReuse() {
    // Only selection and highlight are cleared; text, image and accessory stay as the previous row
    // left them.
    if (selected_) setSelected(false, false);
    if (highlighted_) setHighlighted(false, false);
}

void TableViewCell::showSelection() {
    // Without a selected background view, selection and highlight show nothing.
    if (!selectedBackgroundView_) return;
    const bool shows = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectedBackgroundView_->setHidden(!shows);
}

void TableViewCell::layoutSubviews() {
    const double width = frame().width();
    const double height = frame().height();
    const Rect whole(0, 0, width, height);
    if (backgroundView_) backgroundView_->setFrame(whole);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(whole);

    // E.g. a 320-wide cell with a disclosure indicator gives 300. With a 24-wide accessory view,
    // that view sits at x 286 and the content width becomes 276.
    double contentWidth = width - accessoryWidth(accessoryType_);
    if (accessoryView_) {
        const Size size = accessoryView_->frame().size;
        accessoryView_->setFrame(Rect(width - size.width - kMargin, (height - size.height) / 2, size.width, size.height));
        contentWidth = width - size.width - 2 * kMargin;
    }
    if (!contentView_) return;
    contentView_->setFrame(Rect(0, 0, std::max(0.0, contentWidth), height));

    double x = kMargin;
    if (imageView_ && imageView_->image()) {
        // The image is clamped to the row height in both dimensions and centred vertically. E.g. a
        // 60 by 60 image in a 44-high row gets 44 by 44 at (10, 0), and the text starts at x 64.
        const Size picture = imageView_->sizeThatFits({});  // nothing for a picture without artwork
        const double side = std::min(height, picture.height);
        const double imageWidth = std::min(height, picture.width);
        imageView_->setFrame(Rect(kMargin, (height - side) / 2, imageWidth, side));
        x += imageWidth + kMargin;
    }
    // E.g. a content width of 300 with no image gives 280, from x 10 to 290.
    const double room = std::max(0.0, contentWidth - x - kMargin);
    Rect text(x, 0, room, height);
    Rect detail;
    switch (style_) {
    case TableViewCellStyle::Default: break;
    case TableViewCellStyle::Value1: {
        // The title keeps its own width; the value, right-aligned, has what is left of the row.
        const double title = textLabel_ ? std::min(room, textLabel_->sizeThatFits({}).width) : 0;
        const double gap = title > 0 ? kMargin : 0;
        text = Rect(x, 0, title, height);
        detail = Rect(x + title + gap, 0, std::max(0.0, room - title - gap), height);
        break;
    }
    case TableViewCellStyle::Value2:
        // Value2 ignores any image offset. E.g. with a content width of 320, the title is 67 wide
        // at x 10 and the detail is 223 wide from x 87.
        text = Rect(kMargin, 0, kValue2TitleWidth, height);
        detail = Rect(2 * kMargin + kValue2TitleWidth, 0,
                      std::max(0.0, contentWidth - 3 * kMargin - kValue2TitleWidth), height);
        break;
    case TableViewCellStyle::Subtitle:
        // Height splits 55 to 45: a 44-high row gives the title 24.2 and the detail 19.8.
        text = Rect(x, 0, room, height * 0.55);
        detail = Rect(x, height * 0.55, room, height * 0.45);
        break;
    }
    if (textLabel_) textLabel_->setFrame(text);
    if (detailTextLabel_) detailTextLabel_->setFrame(detail);
}

void TableViewCell::describe(Dict& out) const {
    View::describe(out);
    // "shown" and "detailShown": what a label cut short shows of its text.
    for (const auto& [label, key, shownKey] : {std::tuple{textLabel_.get(), "text", "shown"},
                                              std::tuple{detailTextLabel_.get(), "detail", "detailShown"}}) {
        // Labels that are missing or empty add no keys.
        if (!label || label->text().empty()) continue;
        out.set(key, label->text());
        if (auto shown = label->shownText(); shown != label->text()) out.set(shownKey, std::move(shown));
    }
    if (accessoryType_ != TableViewCellAccessoryType::None) out.set("accessory", accessoryName(accessoryType_));
    if (selected_) out.set("selected", true);
}

}  // namespace kit
