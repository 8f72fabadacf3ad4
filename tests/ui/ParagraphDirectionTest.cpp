// A paragraph without a strong character runs left to right, whatever the paragraph before it runs.
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <string>
#include <utility>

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

}  // namespace
