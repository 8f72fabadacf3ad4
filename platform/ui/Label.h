#pragma once
// A label: text in a font and colour, aligned, on a number of lines (0: as many as the text
// needs) with a line-break mode. Its size to fit comes from the text metrics (TextMetrics.h):
// one line is as wide as the text; more lines wrap within the label's current width. Like the
// platform's, a new label has a clear background and takes no touches.
#include <memory>
#include <optional>
#include <string>

#include "ui/Font.h"
#include "ui/TextAlignment.h"
#include "ui/TextMetrics.h"
#include "ui/View.h"

namespace kit {

class Label : public View {
public:
    explicit Label(Rect frame = {});
    static std::shared_ptr<Label> create(Rect frame = {}, std::string text = {});

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) { numberOfLines_ = lines < 0 ? 0 : lines; }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) { lineBreakMode_ = mode; }
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = std::move(color); }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }

    Size sizeThatFits(Size size) const override;
    // What of the text the label's bounds hold (textShown): the text itself when it fits.
    std::string shownText() const;
    // "text", "font", and "shown" when the label shows only part of its text (textShown).
    void describe(Dict& out) const override;

private:
    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
};

}  // namespace kit
