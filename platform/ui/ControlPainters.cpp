// Labels, pictures, buttons, text inputs and the small controls.
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressView.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TextField.h"
#include "ui/TextUnits.h"
#include "ui/TextView.h"
#include "ui/ViewPainters.h"

namespace kit {
namespace {

const Color kPlaceholderGrey = Color::white(0.7, 1);
const Color kEdgeGrey = Color::white(0.6, 1);

// Where a picture of `size` goes in `box` by the content mode.
Rect placed(Size size, Rect box, ContentMode mode) {
    // ScaleToFill and Redraw stretch the picture to the box. Aspect fit takes the smaller ratio so
    // the whole picture shows; aspect fill takes the larger so the box is covered; both are
    // centred. Example: 100×50 into 200×200 gives, for fit, s = 2 and 200×100 at y = 50; for fill,
    // s = 4 and 400×200 at x = −100.
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return box;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double sx = box.width() / size.width;
        const double sy = box.height() / size.height;
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const Size fitted{size.width * s, size.height * s};
        return Rect(box.midX() - fitted.width / 2, box.midY() - fitted.height / 2, fitted.width, fitted.height);
    }
    default: break;
    }
    // The other modes keep the picture's own size. It is centred first, then each mode that names
    // a side pins x or y to that edge, so a corner mode sets both.
    double x = box.midX() - size.width / 2;
    double y = box.midY() - size.height / 2;
    if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft) x = box.minX();
    if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight)
        x = box.maxX() - size.width;
    if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight) y = box.minY();
    if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight)
        y = box.maxY() - size.height;
    return Rect(x, y, size.width, size.height);
}

// Width and height are floored at 0, so insets larger than the rect give an empty rect at the
// inset origin.
Rect inset(Rect rect, EdgeInsets insets) {
    return Rect(rect.x() + insets.left, rect.y() + insets.top, std::max(0.0, rect.width() - insets.left - insets.right),
                std::max(0.0, rect.height() - insets.top - insets.bottom));
}

// A secure entry's text as the dots it shows: one a character.
std::string dots(const std::string& text) {
    // One dot for each element that decodeUTF8 yields, not one for each byte of the string.
    std::string shown;
    for (std::size_t i = 0, n = decodeUTF8(text).size(); i < n; ++i) shown += "\u25CF";
    return shown;
}

}  // namespace

void paintLabel(Canvas& canvas, const Label& label) {
    const Rect box = ownRect(label);
    const std::string& shown = label.text();
    // Label text is always centred vertically in its box.
    TextStyle style{label.font(), label.textColor(), label.textAlignment(), label.numberOfLines(), true,
                    label.lineBreakMode()};
    // The shadow is drawn first so the text lies over it; its box is the label's size placed at
    // shadowOffset.
    if (label.shadowColor()) {
        TextStyle shadow = style;
        shadow.color = *label.shadowColor();
        const Size offset = label.shadowOffset();
        canvas.text(shown, Rect(offset.width, offset.height, box.width(), box.height()), shadow);
    }
    canvas.text(shown, box, style);
}

void paintImageView(Canvas& canvas, const ImageView& view) {
    const auto image = view.currentImage();
    // Nothing is drawn for a missing picture or one with an empty side; this also keeps placed()
    // from dividing by a zero side.
    if (!image || image->size().width <= 0 || image->size().height <= 0) return;
    const Rect box = ownRect(view);
    const Rect where = placed(image->size(), box, view.contentMode());
    canvas.image(image, where);
    shadeStandIn(canvas, view, *image, where);
}

Font buttonTitleFont(const Button& button, double width) {
    constexpr double kSmallest = 9;
    Font font = button.titleLabel()->font();
    const auto background = button.currentBackgroundImage();
    if (!background || !isStandInArtwork(*background) || button.currentImage()) return font;
    while (font.pointSize > kSmallest && sizeWithFont(button.currentTitle(), font).width > width)
        font.pointSize = std::max(kSmallest, font.pointSize - 1);
    return font;
}

// The add button's glyph: a plus in a ring of the accent colour, 22 points across, centred.
void paintContactAdd(Canvas& canvas, Rect box) {
    constexpr double kRing = 22;
    const Rect ring(box.midX() - kRing / 2, box.midY() - kRing / 2, kRing, kRing);
    // A corner radius of half the ring's side makes a circle; each arm of the plus reaches 6
    // points from the centre.
    canvas.stroke(ring, accentBlue(), 1.5, kRing / 2);
    canvas.line({ring.midX() - 6, ring.midY()}, {ring.midX() + 6, ring.midY()}, accentBlue(), 1.5);
    canvas.line({ring.midX(), ring.midY() - 6}, {ring.midX(), ring.midY() + 6}, accentBlue(), 1.5);
}

void paintButton(Canvas& canvas, const Button& button) {
    const Rect box = ownRect(button);
    const auto background = button.currentBackgroundImage();
    // Only a rounded-rect button without a background picture gets the white rounded box.
    if (button.buttonType() == ButtonType::RoundedRect && !background) {
        canvas.fill(box, Color::white(), 8);
        canvas.stroke(box, kEdgeGrey, 1, 8);
    }
    // The glyph is drawn before the background, so a background picture covers it.
    if (button.buttonType() == ButtonType::ContactAdd && !button.currentImage()) paintContactAdd(canvas, box);
    if (background) {
        canvas.image(background, box);
        shadeStandIn(canvas, button, *background, box);
    }

    const Rect content = inset(box, button.titleEdgeInsets());
    const auto image = button.currentImage();
    Size imageSize = image ? image->size() : Size{};
    // A picture larger than the button is shrunk to fit the box, keeping its ratio; a smaller one
    // keeps its own size.
    if (imageSize.width > box.width() || imageSize.height > box.height())
        imageSize = placed(imageSize, box, ContentMode::ScaleAspectFit).size;
    const Label& titleLabel = *button.titleLabel();
    // The title's font is fitted to the content width left beside the picture.
    const Font font = buttonTitleFont(button, content.width() - imageSize.width);
    // The title is cut as the title label's line count and break mode cut it in the space beside
    // the picture. That cut text is what is measured and drawn.
    const std::string title =
        textShown(button.currentTitle(), font, {std::max(0.0, content.width() - imageSize.width),
                                                             content.height()},
                  titleLabel.numberOfLines(), titleLabel.lineBreakMode());
    const Size titleSize = sizeWithFont(title, font);
    // The width is capped at the space left, so a title that still overflows does not push the
    // pair past the content.
    const double titleWidth = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    const double width = imageSize.width + titleWidth;

    // Picture and title are placed as one unit: centred by default, or pinned to the content's
    // left or right edge. Example: content 200 wide with a 20-point picture and an 80-point title
    // starts 50 points in.
    double x = content.x() + (content.width() - width) / 2;
    if (button.contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.x();
    if (button.contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.maxX() - width;
    // The picture is centred vertically on the whole button, not on the inset content.
    if (image) canvas.image(image, Rect(x, box.midY() - imageSize.height / 2, imageSize.width, imageSize.height));
    TextStyle style{font, button.currentTitleColor(), TextAlignment::Left, titleLabel.numberOfLines()};
    // The title follows the picture directly, left-aligned in a box one point wider than measured;
    // the horizontal placement comes from x alone.
    canvas.text(title, Rect(x + imageSize.width, content.y(), titleWidth + 1, content.height()), style);
}

void paintTextField(Canvas& canvas, const TextField& field) {
    const Rect box = ownRect(field);
    switch (field.borderStyle()) {
    case TextBorderStyle::None: break;
    case TextBorderStyle::Line: canvas.stroke(box, Color::black(), 1); break;
    case TextBorderStyle::Bezel:
        canvas.fill(box, Color::white());
        canvas.stroke(box, kEdgeGrey, 1);
        break;
    case TextBorderStyle::RoundedRect:
        canvas.fill(box, Color::white(), 6);
        canvas.stroke(box, kEdgeGrey, 1, 6);
        break;
    }
    // A bordered field keeps its text 7 points in from each side; a borderless one uses the full
    // width.
    const double margin = field.borderStyle() == TextBorderStyle::None ? 0 : 7;
    const Rect text(margin, 0, std::max(0.0, box.width() - 2 * margin), box.height());
    const bool empty = field.text().empty();
    // An empty field shows the placeholder in grey even when secure. Otherwise secure text is
    // shown as dots.
    const std::string shown = empty ? field.placeholder() : field.isSecureTextEntry() ? dots(field.text()) : field.text();
    TextStyle style{field.font(), empty ? kPlaceholderGrey : field.textColor(), field.textAlignment()};
    canvas.text(shown, text, style);
    // The caret is 2 points wide and 1.2 times the point size high (16.8 for 14 points), centred
    // vertically. It sits just after the shown text's measured width, capped at the text area. In
    // an empty field it sits at the start, over the placeholder.
    if (field.isEditing()) {
        const double end = empty ? 0 : std::min(text.width(), sizeWithFont(shown, field.font()).width);
        const double caret = field.font().pointSize * 1.2;
        canvas.fill(Rect(text.x() + end + 1, box.midY() - caret / 2, 2, caret), accentBlue());
    }
}

void paintTextView(Canvas& canvas, const TextView& view) {
    const Rect box = ownRect(view);
    const bool empty = view.text().empty();
    // A text view wraps to as many lines as fit and starts from the top. It is inset 8 points at
    // the left, right and top, and reaches the bottom.
    TextStyle style{view.font(), empty ? kPlaceholderGrey : view.textColor(), view.textAlignment(), 0, false};
    canvas.text(empty ? view.placeholder() : view.text(), Rect(8, 8, std::max(0.0, box.width() - 16), std::max(0.0, box.height() - 8)), style);
}

void paintSwitch(Canvas& canvas, const Switch& control) {
    const Rect box = ownRect(control);
    // A radius of half the height makes the ends of the track round.
    const double radius = box.height() / 2;
    if (control.isOn()) {
        canvas.fill(box, accentBlue(), radius);
    } else {
        canvas.fill(box, Color::white(), radius);
        canvas.stroke(box, kEdgeGrey, 1, radius);
    }
    const double knob = box.height() - 2;
    // The knob is a circle 1 point inside the track, at the right end when on and at the left when
    // off. Example: a track 51 wide and 31 high gives a 29-point knob at x = 21 when on.
    const double x = control.isOn() ? box.maxX() - 1 - knob : 1;
    canvas.fillEllipse(Rect(x, 1, knob, knob), Color::white());
    canvas.stroke(Rect(x, 1, knob, knob), kEdgeGrey, 1, knob / 2);
}

void paintSegmentedControl(Canvas& canvas, const SegmentedControl& control) {
    const Rect box = ownRect(control);
    const int count = control.numberOfSegments();
    // With no segments nothing is drawn, which also avoids dividing the width by zero.
    if (count == 0) return;
    const Color tint = control.tintColor().value_or(accentBlue());
    // The segments share the width equally, whatever their titles.
    const double width = box.width() / count;
    canvas.fill(box, Color::white(), 5);
    for (int i = 0; i < count; ++i) {
        const Rect segment(width * i, 0, width, box.height());
        const bool selected = i == control.selectedSegmentIndex();
        if (selected) {
            // The selected fill is clipped to the rounded box, so the end segments keep the
            // rounded corners. The save and restore drop that clip before the next segment.
            canvas.save();
            canvas.clip(box, 5);
            canvas.fill(segment, tint);
            canvas.restore();
        }
        // Dividers are drawn only between segments.
        if (i > 0) canvas.line({segment.x(), 0}, {segment.x(), box.height()}, kEdgeGrey, 1);
        const bool enabled = control.isEnabled() && control.isEnabledForSegmentAtIndex(i);
        // A selected title is white on the tint whether enabled or not. Other titles are dark
        // grey, or light grey when the control or that segment is disabled.
        const Color colour = selected ? Color::white() : enabled ? Color::white(0.25, 1) : kPlaceholderGrey;
        canvas.text(control.titleForSegmentAtIndex(i), Rect(segment.x() + 4, 0, width - 8, box.height()),
                    {Font::boldSystemFont(13), colour, TextAlignment::Center});
    }
    canvas.stroke(box, kEdgeGrey, 1, 5);
}

void paintProgressView(Canvas& canvas, const ProgressView& view) {
    const Rect box = ownRect(view);
    const double radius = box.height() / 2;
    canvas.fill(box, view.trackTintColor().value_or(Color::white(0.85, 1)), radius);
    // The bar's width is the progress times the track width: 0.5 on a 200-point track fills 100.
    canvas.fill(Rect(0, 0, box.width() * view.progress(), box.height()), view.progressTintColor().value_or(accentBlue()),
                radius);
}

void paintActivityIndicator(Canvas& canvas, const ActivityIndicatorView& view) {
    const Rect box = ownRect(view);
    // The Gray style draws dark grey spokes; any other style draws white ones.
    const Color colour = view.style() == ActivityIndicatorStyle::Gray ? Color::white(0.4, 1) : Color::white();
    // Spokes run from half the radius to half a stroke short of the radius. The stroke is a
    // quarter of the radius, at least 1.5 points.
    const double outer = std::min(box.width(), box.height()) / 2;
    const double inner = outer / 2;
    const double width = std::max(1.5, outer / 4);
    constexpr int kSpokes = 12;
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 2 * M_PI * i / kSpokes;
        Color spoke = colour;
        // Alpha rises evenly from 0.25 on the first spoke to 1 on the twelfth, so the still
        // picture shows a trail. The first spoke points right, and the angle grows with i.
        spoke.alpha = 0.25 + 0.75 * i / (kSpokes - 1);
        const Point direction{std::cos(angle), std::sin(angle)};
        canvas.line({box.midX() + direction.x * inner, box.midY() + direction.y * inner},
                    {box.midX() + direction.x * (outer - width / 2), box.midY() + direction.y * (outer - width / 2)},
                    spoke, width);
    }
}

void paintPageControl(Canvas& canvas, const PageControl& control) {
    const int pages = control.numberOfPages();
    // Nothing is drawn for no pages, or for one page when hidesForSinglePage is set.
    if (pages == 0 || (pages == 1 && control.hidesForSinglePage())) return;
    constexpr double kDot = 7;
    constexpr double kPitch = 16;
    const Rect box = ownRect(control);
    // The row of dots is centred: it is pages − 1 pitches plus one dot wide. Example: 3 pages make
    // 16·2 + 7 = 39 points, starting 19.5 left of the middle.
    const double left = box.midX() - (kPitch * (pages - 1) + kDot) / 2;
    // The current page's dot is opaque; the others are drawn at 0.35 alpha.
    for (int page = 0; page < pages; ++page)
        canvas.fillEllipse(Rect(left + kPitch * page, box.midY() - kDot / 2, kDot, kDot),
                           Color::white(1, page == control.currentPage() ? 1 : 0.35));
}

}  // namespace kit

namespace kit {

// The wheels, on the picker's background: each component a white column whose selected row lies at the middle, its
// neighbours above and below as far as the picker reaches; the selection band across them all.
void paintPickerView(Canvas& canvas, const PickerView& picker) {
    constexpr double kRowHeight = 44;
    constexpr double kInset = 10;
    const Rect box = ownRect(picker);
    canvas.save();
    canvas.clip(box);  // the rows cut by its edges show only in part
    const int components = picker.numberOfComponents();
    const double middle = box.midY() - kRowHeight / 2;
    // The columns share the width inside a 10-point inset at each side; max(1, …) keeps zero
    // components from dividing by zero.
    const double width = (box.width() - 2 * kInset) / std::max(1, components);
    // The rows needed on each side of the selected one to cover half the height, rounded up.
    // Example: 216 high gives ceil(108 / 44) = 3, so up to 7 rows a column.
    const int reach = static_cast<int>(std::ceil(box.height() / 2 / kRowHeight));
    for (int component = 0; component < components; ++component) {
        // Each column except the last gives up 2 points as a gap before the next.
        const Rect column(kInset + component * width, 0, width - (component + 1 < components ? 2 : 0), box.height());
        canvas.fill(column, Color::white());
        const int selected = picker.selectedRowInComponent(component);
        const int rows = picker.numberOfRowsInComponent(component);
        // Clamped to the component's rows, so near either end the slots above or below stay empty.
        for (int row = std::max(0, selected - reach); row < std::min(rows, selected + reach + 1); ++row) {
            // Row r sits (r − selected) row heights from the middle slot, which is centred on the
            // box; its text is kept 10 points in from each side of the column.
            const Rect slot(column.x() + 10, middle + (row - selected) * kRowHeight, column.width() - 20, kRowHeight);
            // The other style fields keep their defaults: one line, left-aligned, centred
            // vertically.
            canvas.text(picker.titleForRow(row, component), slot, {Font::boldSystemFont(20), Color::black()});
        }
    }
    if (picker.showsSelectionIndicator()) {
        const Rect band(0, middle, box.width(), kRowHeight);
        canvas.fill(band, Color::rgb255(110, 130, 210, 0.35));
        canvas.stroke(band, Color::rgb255(80, 90, 140), 1);
    }
    // The wheels' curve: shaded towards the top and bottom.
    canvas.fill(Rect(0, 0, box.width(), kRowHeight), Color::white(0, 0.18));
    // The shading is drawn last, over the rows and the band, and still inside the picker's clip.
    canvas.fill(Rect(0, box.height() - kRowHeight, box.width(), kRowHeight), Color::white(0, 0.18));
    // Drops the clip set at the start, so later drawing is not cut to the picker.
    canvas.restore();
}

}  // namespace kit
