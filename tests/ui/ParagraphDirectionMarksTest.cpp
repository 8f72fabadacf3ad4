// The layout engine is given a mark of a paragraph's direction on the first paragraph and where it
// would read another direction (TextLayout.h setLayoutText); a text shows as the same text with
// such a mark at the start of every paragraph that holds anything: the same lines, sizes, line
// directions, characters in the same visual order at the same embedding levels, and pixels.
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/LineEnds.h"
#include "ui/TextLayout.h"
#include "ui/TextUnits.h"

namespace paragraph_marks {  // apart from the other direction tests built with it
namespace {

using kit::Font;

// What a character counts as for its paragraph's direction.
enum class Kind { LeftToRight, RightToLeft, Neutral, OpensIsolate, ClosesIsolate };

struct Pieces {
    Kind kind;
    std::vector<std::string> pieces;
};

const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D", RLO = "\u202E";
const std::string LRI = "\u2066", RLI = "\u2067", FSI = "\u2068", PDI = "\u2069";

// What paragraphs are made of, every character of a piece of its kind: letters of each direction
// (Latin, CJK; Hebrew, Arabic), European and Arabic digits, punctuation, spaces, emoji, combining
// marks, and the marks of a direction; embeddings, overrides and isolates come in pairs or alone.
const std::vector<Pieces> kPieces = {
    {Kind::LeftToRight, {"abc", "Hello", "x", "漢字", "日本語", "かな", "🇫🇷", "\u200E"}},
    {Kind::RightToLeft, {"שלום", "עברית", "מ", "مرحبا", "سلام", "ب", "\u200F", "\u061C"}},
    {Kind::Neutral,
     {"123", "4.5", "٣٤٥", "۱۲", "!", "?", ",", "(", ")", "[", "]", "«", "»", "-", "/", "%", " ", "  ", "\t",
      "\u00A0", "😀", "👍🏽", "👨‍👩‍👧", "❤️", "\u0301", "\u0308", "\u05B8", "\u064E", "\u20DD", LRE, RLE,
      LRO, RLO, PDF}},
    {Kind::OpensIsolate, {LRI, RLI, FSI}},
    {Kind::ClosesIsolate, {PDI}},
};
constexpr std::size_t kMarkSize = 3;  // the bytes of U+200E or U+200F
constexpr double kLabelHeight = 120;
const std::vector<std::string> kLineEnds = {"\n", "\r", "\r\n", "\u0085", "\u2028", "\u2029"};

Kind kindOf(char32_t c) {
    static const std::map<char32_t, Kind> kinds = [] {
        std::map<char32_t, Kind> made;
        for (const auto& [kind, pieces] : kPieces)
            for (const std::string& piece : pieces)
                for (const kit::CodePoint& p : kit::decodeUTF8(piece)) made[p.value] = kind;
        return made;
    }();
    const auto found = kinds.find(c);
    return found == kinds.end() ? Kind::Neutral : found->second;
}

// Seeded random texts: up to five paragraphs, some empty, each of pieces with embeddings,
// overrides and isolates around some, nested, matched or not, a line separator within some.
class RandomText {
public:
    explicit RandomText(std::uint32_t seed) : random_(seed) {}

    std::string text() {
        std::string text;
        for (std::size_t i = 0, count = 1 + below(5); i < count; ++i) {
            if (i > 0) text += kLineEnds[below(kLineEnds.size())];
            if (below(5) == 0) continue;
            add(text, 0);
            if (below(6) == 0) add(text += "\u2028", 0);
        }
        return text;
    }

private:
    std::size_t below(std::size_t n) { return random_() % n; }

    void add(std::string& text, int depth) {
        for (std::size_t i = 0, count = 1 + below(5); i < count; ++i) {
            const std::size_t choice = below(10);
            if (choice < 7 || depth == 2) {
                const std::vector<std::string>& pieces = kPieces[below(3)].pieces;
                text += pieces[below(pieces.size())];
            } else if (choice < 9) {
                static const std::string kOpening[] = {LRE, RLE, LRO, RLO, LRI, RLI, FSI};
                const std::size_t opening = below(std::size(kOpening));
                text += kOpening[opening];
                add(text, depth + 1);
                if (below(4) > 0) text += opening < 4 ? PDF : PDI;
            } else {
                text += below(2) == 0 ? PDF : PDI;
            }
        }
    }

    std::mt19937 random_;
};

// `text` with a mark of its paragraph's direction (its first strong character outside any isolate,
// left to right without one) at the start of every paragraph that holds anything, and where the
// marks lie in it. A paragraph ends at "\n", CR, CR LF, U+0085 and U+2029, and at U+2028 where only
// U+2028 lies between it and another line end or the text's end.
struct Marked {
    std::string text;
    std::vector<std::size_t> marks;
};

Marked markedEveryParagraph(const std::string& text) {
    const std::vector<kit::CodePoint> characters = kit::decodeUTF8(text);
    const auto endsParagraph = [&](std::size_t i) {
        if (characters[i].value != 0x2028) return kit::isLineEnd(characters[i].value);
        while (i < characters.size() && characters[i].value == 0x2028) ++i;
        return i == characters.size() || kit::isLineEnd(characters[i].value);
    };
    Marked marked;
    std::size_t i = 0;
    while (i <= characters.size()) {
        const std::size_t start = i;
        std::optional<bool> rightToLeft;
        int isolates = 0;
        for (; i < characters.size() && !endsParagraph(i); ++i) {
            const Kind kind = kindOf(characters[i].value);
            if (kind == Kind::OpensIsolate) ++isolates;
            else if (kind == Kind::ClosesIsolate && isolates > 0) --isolates;
            else if (isolates == 0 && !rightToLeft && kind == Kind::LeftToRight) rightToLeft = false;
            else if (isolates == 0 && !rightToLeft && kind == Kind::RightToLeft) rightToLeft = true;
        }
        const std::size_t from = start < characters.size() ? characters[start].offset : text.size();
        const std::size_t to = i < characters.size() ? characters[i].offset : text.size();
        if (to > from) {
            marked.marks.push_back(marked.text.size());
            marked.text += rightToLeft.value_or(false) ? "\u200F" : "\u200E";
        }
        marked.text.append(text, from, to - from);
        if (i < characters.size()) {
            const bool crlf = characters[i].value == '\r' && i + 1 < characters.size() && characters[i + 1].value == '\n';
            const std::size_t next = i + (crlf ? 2 : 1);
            const std::size_t end = next < characters.size() ? characters[next].offset : text.size();
            marked.text.append(text, to, end - to);
            i = next;
        } else {
            break;
        }
    }
    return marked;
}

const Font kFont = Font::systemFont(15);

// The offset in a text with marks `added` at those offsets of it (see Marked) of an offset in that
// text before they were added.
std::size_t withoutAdded(const std::vector<std::size_t>& added, std::size_t at) {
    const auto before = std::lower_bound(added.begin(), added.end(), at) - added.begin();
    return at - static_cast<std::size_t>(before) * kMarkSize;
}

// Where the character at `at` in the layout's text lies in a text before the marks `added` to it:
// none for a mark the layout was given (kit::textOffset maps it as the character after it) or one
// of those added.
std::optional<std::size_t> placeOf(PangoLayout* layout, std::size_t at, const std::vector<std::size_t>& added) {
    const std::string_view laid = pango_layout_get_text(layout);
    const std::size_t inText = kit::textOffset(layout, at);
    const bool isMark = laid.substr(at, kMarkSize) == "\u200E" || laid.substr(at, kMarkSize) == "\u200F";
    if (isMark && kit::textOffset(layout, at + kMarkSize) == inText) return std::nullopt;
    if (std::binary_search(added.begin(), added.end(), inText)) return std::nullopt;
    return withoutAdded(added, inText);
}

// What `text` (with the marks `added` to the text it is compared with) shows laid out in `width`:
// each line's bytes, size and direction, and its characters left to right with their embedding
// levels; the top `kLabelHeight` points of a label `labelHeight` high drawing `drawn`.
struct Shown {
    std::string lines;
    std::vector<std::uint8_t> pixels;
};

Shown shown(const std::string& text, const std::vector<std::size_t>& added, const std::string& drawn, double labelHeight,
            double width, kit::TextAlignment alignment) {
    const auto laid = kit::laidText(text, kFont, width, kit::LineBreakMode::WordWrap, alignment);
    PangoLayout* layout = laid->layout();
    const std::string_view laidText = pango_layout_get_text(layout);
    Shown out;
    std::size_t index = 0;
    for (GSList* each = pango_layout_get_lines_readonly(layout); each; each = each->next, ++index) {
        const auto* line = static_cast<PangoLayoutLine*>(each->data);
        const kit::LaidLine& laidLine = laid->lines().at(index);
        out.lines += "[" + std::to_string(withoutAdded(added, laidLine.begin)) + ", " +
                     std::to_string(withoutAdded(added, laidLine.end)) + ") " + std::to_string(laidLine.width) + " x " +
                     std::to_string(laidLine.height) +
                     (line->resolved_dir == PANGO_DIRECTION_RTL ? " right to left:" : " left to right:");
        for (GSList* run = line->runs; run; run = run->next) {
            const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
            std::vector<std::string> characters;
            const auto from = static_cast<std::size_t>(item->offset);
            for (const kit::CodePoint& c : kit::decodeUTF8(laidText.substr(from, item->length)))
                if (const auto at = placeOf(layout, from + c.offset, added))
                    characters.push_back(" " + std::to_string(*at) + "@" + std::to_string(item->analysis.level));
            if (item->analysis.level % 2) std::reverse(characters.begin(), characters.end());
            for (const std::string& c : characters) out.lines += c;
        }
        out.lines += "\n";
    }
    EXPECT_EQ(index, laid->lines().size());
    const kit::Rect box(0, 0, width, labelHeight);
    kit::Canvas canvas(box, 1);
    canvas.text(drawn, box, {kFont, kit::Color::black(), alignment, 0, false, kit::LineBreakMode::WordWrap});
    out.pixels = canvas.picture()->rgba();
    out.pixels.resize(out.pixels.size() / static_cast<std::size_t>(labelHeight) * kLabelHeight);
    return out;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const kit::CodePoint& c : kit::decodeUTF8(text)) {
        if (c.value >= 0x20 && c.value < 0x7F) {
            out += static_cast<char>(c.value);
            continue;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c.value));
        out += hex;
    }
    return out;
}

// Laid out in a width of many characters, of a few and of less than one, aligned each way, and
// drawn in a label that shows what of it fits (its direction by what it shows: a label cut within
// a paragraph shows as the text it shows laid out whole).
TEST(ParagraphDirectionMarksTest, RandomTextsShowAsWithAMarkOnEveryParagraph) {
    constexpr std::uint32_t kCases = 300;
    constexpr double kWidths[] = {150, 60, 12};
    constexpr kit::TextAlignment kAlignments[] = {kit::TextAlignment::Left, kit::TextAlignment::Center,
                                                  kit::TextAlignment::Right};
    std::size_t fewerMarks = 0;
    for (std::uint32_t seed = 1; seed <= kCases; ++seed) {
        const std::string text = RandomText(seed).text();
        const double width = kWidths[seed % std::size(kWidths)];
        const kit::TextAlignment alignment = kAlignments[seed / std::size(kWidths) % std::size(kAlignments)];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", width " + std::to_string(width) + ": " + escaped(text));
        const Marked marked = markedEveryParagraph(text);
        const std::string label =
            kit::textShown(text, kFont, {width, kLabelHeight}, 0, kit::LineBreakMode::WordWrap);
        const Shown selective = shown(text, {}, text, kLabelHeight, width, alignment);
        // A label draws what it shows as laid out, lines past the box cut off (not cut again).
        const std::string markedLabel = markedEveryParagraph(label).text;
        const double height = kit::laidText(markedLabel, kFont, width, kit::LineBreakMode::WordWrap)->logicalSize().height;
        const Shown plain = shown(marked.text, marked.marks, markedLabel, std::max(kLabelHeight, std::ceil(height) + 1),
                                  width, alignment);
        EXPECT_EQ(selective.lines, plain.lines);
        EXPECT_TRUE(selective.pixels == plain.pixels);
        const auto laid = kit::laidText(text, kFont, width, kit::LineBreakMode::WordWrap, alignment);
        fewerMarks += std::string_view(pango_layout_get_text(laid->layout())).size() < marked.text.size();
    }
    // Most texts need fewer marks than paragraphs, so the two differ.
    EXPECT_GT(fewerMarks, kCases / 2);
}

}  // namespace
}  // namespace paragraph_marks
