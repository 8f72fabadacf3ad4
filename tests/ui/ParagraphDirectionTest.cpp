// A paragraph without a strong character runs left to right, whatever the paragraph before it runs.
#include <gtest/gtest.h>

#include <pango/pango.h>

#include <string>
#include <utility>

#include "ui/TextLayout.h"
#include "ui/TextMetrics.h"

namespace {

using kit::Font;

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
    const std::pair<const char*, std::string> ends[] = {
        {"LF", "\n"},       {"CR", "\r"},       {"CR LF", "\r\n"}, {"next line", "\u0085"},
        {"line separator", "\u2028"}, {"paragraph separator", "\u2029"},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        const std::string emoji = "👨‍👩‍👧👍🏽";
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

}  // namespace
