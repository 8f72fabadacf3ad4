// Each paragraph runs in the direction of its first strong character outside any isolate, left to
// right without one, whatever the paragraph before it runs.
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLayout.h"
#include "ui/TextMetrics.h"

namespace {

using kit::Font;

const std::pair<const char*, std::string> kLineEnds[] = {
    {"LF", "\n"},       {"CR", "\r"},       {"CR LF", "\r\n"}, {"next line", "\u0085"},
    {"line separator", "\u2028"}, {"paragraph separator", "\u2029"},
};
const std::string kEmoji = "👨‍👩‍👧👍🏽";

// Directional formatting characters, and the marks of a direction.
const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D", RLO = "\u202E";
const std::string LRI = "\u2066", RLI = "\u2067", FSI = "\u2068", PDI = "\u2069";
const std::string LRM = "\u200E", RLM = "\u200F";
const std::string kHebrew = "שלום";

std::string markOf(bool rightToLeft) { return rightToLeft ? RLM : LRM; }

// Whether each line the engine lays `text` out in that holds anything runs right to left.
std::vector<bool> rightToLeftLines(const std::string& text) {
    const auto laid = kit::laidText(text, Font::systemFont(15), 300, kit::LineBreakMode::WordWrap);
    std::vector<bool> lines;
    for (GSList* line = pango_layout_get_lines_readonly(laid->layout()); line; line = line->next) {
        const auto* laidLine = static_cast<PangoLayoutLine*>(line->data);
        if (laidLine->length > 0) lines.push_back(laidLine->resolved_dir == PANGO_DIRECTION_RTL);
    }
    return lines;
}

// The pixels of `text` drawn in `box` as a label of `lines` lines cut by `mode`.
std::vector<std::uint8_t> drawn(const std::string& text, kit::Rect box, int lines = 0,
                                kit::LineBreakMode mode = kit::LineBreakMode::WordWrap) {
    kit::Canvas canvas(box, 1);
    canvas.text(text, box, {Font::systemFont(15), kit::Color::black(), kit::TextAlignment::Left, lines, false, mode});
    return canvas.picture()->rgba();
}

// The layout's line `index`: whether it lies at the layout's left edge and shows its characters
// left to right in the order of the text.
bool leftToRightAtTheLeft(PangoLayout* layout, int index) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    for (int i = 0; i < index; ++i) pango_layout_iter_next_line(iter);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    pango_layout_iter_free(iter);
    int last = -1;
    for (GSList* run = line->runs; run; run = run->next) {  // runs and glyphs left to right
        const auto* item = static_cast<PangoGlyphItem*>(run->data);
        for (int g = 0; g < item->glyphs->num_glyphs; ++g) {
            const int offset = item->item->offset + item->glyphs->log_clusters[g];
            if (offset < last) return false;
            last = offset;
        }
    }
    return logical.x == 0 && last >= 0;
}

TEST(ParagraphDirectionTest, ALineOfEmojiAfterAnArabicOneRunsLeftToRightInTheOrderWritten) {
    const Font font = Font::systemFont(15);
    for (const auto& [name, end] : kLineEnds) {
        SCOPED_TRACE(name);
        const std::string& emoji = kEmoji;
        const std::string text = "First!   " + end + "مرحبا بالعالم" + end + emoji + end + "end";
        const auto laid = kit::laidText(text, font, 300, kit::LineBreakMode::WordWrap);
        const auto& lines = laid->lines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(text.substr(lines[2].begin, lines[2].end - lines[2].begin), emoji);
        EXPECT_TRUE(leftToRightAtTheLeft(laid->layout(), 2));
        // A label of three lines shows the emoji line whole, and no more.
        EXPECT_EQ(kit::textShown(text, font, {300, 200}, 3, kit::LineBreakMode::Clip), text.substr(0, lines[2].end));
    }
}

// A label cut short with "…" draws what it shows as that text drawn whole is: each paragraph above
// the cut and the cut one in its own direction (an Arabic one right to left, a line of emoji after
// it left to right), the cut wherever it falls in a paragraph of one line or of two.
TEST(ParagraphDirectionTest, ALabelCutShortLaysEachParagraphInItsOwnDirection) {
    using kit::LineBreakMode;
    const Font font = Font::systemFont(15);
    const kit::Rect box(0, 0, 200, 200);
    const std::string arabic = "مرحبا بالعالم، هذا سطر طويل يلتف على سطرين في التسمية";
    for (const auto& [name, end] : kLineEnds) {
        const std::string text = "First!   " + end + arabic + end + kEmoji + end + "end";
        ASSERT_EQ(kit::laidText(text, font, box.width(), LineBreakMode::WordWrap)->lines().size(), 5u) << name;
        for (const int lines : {2, 3, 4})
            for (const LineBreakMode mode : {LineBreakMode::TruncateTail, LineBreakMode::TruncateHead,
                                             LineBreakMode::TruncateMiddle}) {
                const std::string shown = kit::textShown(text, font, box.size, lines, mode);
                SCOPED_TRACE(std::string(name) + ", " + std::to_string(lines) + " lines: " + shown);
                ASSERT_NE(shown, text);
                kit::Canvas cut(box, 2);
                cut.text(text, box, {font, kit::Color::black(), kit::TextAlignment::Left, lines, true, mode});
                kit::Canvas whole(box, 2);
                whole.text(shown, box,
                           {font, kit::Color::black(), kit::TextAlignment::Left, 0, true, LineBreakMode::WordWrap});
                EXPECT_TRUE(cut.picture()->rgba() == whole.picture()->rgba());
            }
    }
}

// A paragraph runs as its first character of type L, R or AL decides, skipping what an isolate
// holds up to its matching PDI or the paragraph's end; embeddings, overrides and PDF are not strong.
// After a paragraph of either direction and before an empty one and one of digits, the engine
// lays it out so, and it shows as the same text with a mark of each paragraph's direction at its
// start, which the engine reads as a strong character of that direction.
TEST(ParagraphDirectionTest, EmbeddingsAreNoStrongCharactersAndIsolatesAreSkipped) {
    const struct {
        const char* name;
        std::string paragraph;
        bool rightToLeft;
    } cases[] = {
        {"an embedding at the start", RLE + "xyz" + PDF, false},
        {"an embedding of the other direction", LRE + kHebrew + PDF, true},
        {"an override at the start", RLO + "abc" + PDF, false},
        {"an override of the other direction", LRO + kHebrew + PDF, true},
        {"an embedding in the middle", "12 " + RLE + "abc" + PDF + " " + kHebrew, false},
        {"an override in the middle", "12 " + LRO + kHebrew + PDF + " abc", true},
        {"an unmatched embedding", RLE + "12345", false},
        {"an unmatched PDF", PDF + kHebrew, true},
        {"nested embeddings", RLE + LRE + RLO + "abc" + PDF + PDF + PDF, false},
        {"an isolate holding the only strong character", RLI + kHebrew + PDI, false},
        {"a first-strong isolate", FSI + kHebrew + PDI + " 12", false},
        {"an isolate at the start", LRI + "abc" + PDI + " " + kHebrew, true},
        {"an isolate in the middle", "12 " + RLI + kHebrew + PDI + " abc", false},
        {"an unmatched isolate", RLI + kHebrew + " abc", false},
        {"an unmatched PDI", PDI + kHebrew, true},
        {"nested isolates", LRI + RLI + "abc" + PDI + " xyz" + PDI + " " + kHebrew, true},
        {"an embedding inside an isolate", RLI + LRE + PDF + PDI + kHebrew, true},
        {"formatting characters alone", RLE + PDF + RLI + PDI, false},
    };
    const kit::Rect box(0, 0, 300, 100);
    for (const auto& c : cases)
        for (const std::string& before : {std::string(), std::string("abc\n"), kHebrew + "\n"}) {
            SCOPED_TRACE(std::string(c.name) + (before.empty() ? "" : ", after " + before));
            const std::string text = before + c.paragraph + "\n\n12345";
            std::vector<bool> directions{c.rightToLeft, false};
            if (!before.empty()) directions.insert(directions.begin(), before != "abc\n");
            EXPECT_EQ(rightToLeftLines(text), directions);
            // The lines read as the text's own, a clipped label cut after the second.
            const auto& lines = kit::laidText(text, Font::systemFont(15), 300, kit::LineBreakMode::WordWrap)->lines();
            std::vector<std::string> read;
            for (const kit::LaidLine& line : lines) read.push_back(text.substr(line.begin, line.end - line.begin));
            std::vector<std::string> paragraphs{c.paragraph, "", "12345"};
            if (!before.empty()) paragraphs.insert(paragraphs.begin(), before.substr(0, before.size() - 1));
            EXPECT_EQ(read, paragraphs);
            EXPECT_EQ(kit::textShown(text, Font::systemFont(15), {300, 1000}, 2, kit::LineBreakMode::Clip),
                      text.substr(0, lines[1].end));
            const std::string marked = (before.empty() ? "" : markOf(before != "abc\n") + before) +
                                       markOf(c.rightToLeft) + c.paragraph + "\n\n" + LRM + "12345";
            EXPECT_TRUE(drawn(text, box) == drawn(marked, box));
        }
}

// A paragraph without a strong character before the first that has one runs left to right.
TEST(ParagraphDirectionTest, AParagraphOfDigitsBeforeARightToLeftOneRunsLeftToRight) {
    const kit::Rect box(0, 0, 300, 100);
    EXPECT_TRUE(drawn("12345\n\n" + kHebrew, box) == drawn(LRM + "12345\n\n" + kHebrew, box));
    EXPECT_TRUE(drawn("12345\n" + RLE + "67\n" + kHebrew, box) ==
                drawn(LRM + "12345\n" + LRM + RLE + "67\n" + kHebrew, box));
}

// A label cut short after a name embedded or isolated in the other direction draws each paragraph
// in its own direction, the cut one of digits too: left to right, as the text shown with marks.
TEST(ParagraphDirectionTest, ALabelCutAfterAnEmbeddedNameRunsLeftToRight) {
    const kit::Rect box(0, 0, 190, 55);
    const std::string digits = "\n1234567890 1234567890 1234567890 1234567890 1234567890 1234567890";
    for (const std::string& name : {RLE + "xyz" + PDF, RLI + kHebrew + PDI}) {
        const std::string text = name + " 'Liked' the wallpaper you submitted." + digits;
        const std::string shown =
            kit::textShown(text, Font::systemFont(15), box.size, 3, kit::LineBreakMode::TruncateTail);
        SCOPED_TRACE(shown);
        ASSERT_TRUE(shown.ends_with("…"));
        const std::size_t end = shown.find('\n');
        ASSERT_NE(end, std::string::npos);
        const std::string marked = LRM + shown.substr(0, end + 1) + LRM + shown.substr(end + 1);
        EXPECT_TRUE(drawn(text, box, 3, kit::LineBreakMode::TruncateTail) == drawn(marked, box));
    }
}

}  // namespace
