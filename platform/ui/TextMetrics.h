#pragma once
// Text measurement, by the engine, fonts and line breaking that draw the text (TextLayout.h), so a
// frame sized from a measure holds what is drawn in it:
//  - A line end (LineEnds.h) ends a line (so "a\n" is two lines).
//    With a width, lines wrap at word boundaries, between the characters of a word wider than the
//    line, or with character wrap between any characters; no hyphen is inserted. Without one
//    (kUnlimitedExtent) lines break only at line ends. Clip and the truncating modes wrap like word
//    wrap (they only shorten the last line kept).
//  - The size: width = the widest kept line rounded up to a whole point, at most the constraint's
//    width; height = the kept lines' heights, rounded up, where the kept lines are those that fit
//    wholly in the constraint's height (at least one). Empty text measures 0 × 0.
// A test may set a measurer that answers for the texts it cares about (setTextMeasurer); it is
// asked first and the engine answers when it gives nothing. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Geometry.h"
#include "ui/Font.h"

namespace kit {

enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

inline constexpr double kUnlimitedExtent = 1e9;  // a constraint that never limits

// The size of `text` laid out within `constraint`, on at most `numberOfLines` lines (0: no limit).
Size sizeWithFont(std::string_view text, const Font& font, Size constraint = {kUnlimitedExtent, kUnlimitedExtent},
                  LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);

// The part of `text` a view of `bounds` shows with at most `numberOfLines` lines (0: no limit; 1:
// one line, not wrapped), as the layout engine cuts it (ShownText.h): the whole text when all of
// it fits.
std::string textShown(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode);

using TextMeasurer = std::function<std::optional<Size>(std::string_view text, const Font& font, Size constraint,
                                                       LineBreakMode mode)>;
void setTextMeasurer(TextMeasurer measurer);  // an empty one leaves the engine alone

}  // namespace kit
