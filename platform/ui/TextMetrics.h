#pragma once
// Text measurement: one deterministic model in place of the platform's fonts, so that every size
// and row height that depends on text is the same on every machine. The model:
//  - Each character (code point, see TextUnits.h) advances a share of the font's point size:
//    0.5 for printable ASCII and tab, 1.0 for wide characters (CJK ideographs and punctuation,
//    kana, hangul, full-width forms, emoji), 0 for control characters, combining marks and
//    zero-width characters, 0.6 for anything else (other scripts, malformed bytes). A bold font
//    ("Bold" in its name) is 1.1 times as wide. The font's name otherwise does not matter.
//  - A line is round(pointSize × 1.2) high: 13 for 11 pt, 14 for 12 pt, 17 for 14 pt, 20 for 17 pt.
//  - "\n" ends a line (so "a\n" is two lines). Word wrap breaks after spaces and tabs and around
//    every wide character; a word wider than the line breaks between its characters. Character
//    wrap breaks before the first character that does not fit. Spaces where a line breaks take no
//    width. A line holds at least one character. Clip and the truncating modes wrap like word
//    wrap (they only shorten the last line, which does not change its size).
//  - The size: width = the widest kept line rounded up to a whole point, at most the constraint's
//    width; height = line height × the lines that fit wholly in the constraint's height (at
//    least one). Empty text measures 0 × 0.
// A test may set a measurer that answers for the texts it cares about (setTextMeasurer); it is
// asked first and the model answers when it gives nothing. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Geometry.h"
#include "ui/Font.h"

namespace kit {

enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

inline constexpr double kUnlimitedExtent = 1e9;  // a constraint that never limits

// The size of `text` laid out within `constraint`.
Size sizeWithFont(std::string_view text, const Font& font, Size constraint = {kUnlimitedExtent, kUnlimitedExtent},
                  LineBreakMode mode = LineBreakMode::WordWrap);
double lineHeight(const Font& font);

// The part of `text` a view of `bounds` shows with at most `numberOfLines` lines (0: no limit),
// as the model lays it out: the lines that fit; the last one cut where `mode` cuts it (the
// truncating modes shorten the rest of its paragraph around "…", Clip drops what passes the
// width, the wrapping modes drop the lines below). The whole text when all of it fits.
std::string textShown(std::string_view text, const Font& font, Size bounds, int numberOfLines, LineBreakMode mode);

using TextMeasurer = std::function<std::optional<Size>(std::string_view text, const Font& font, Size constraint,
                                                       LineBreakMode mode)>;
void setTextMeasurer(TextMeasurer measurer);  // an empty one leaves the model alone

}  // namespace kit
