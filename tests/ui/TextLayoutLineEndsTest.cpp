// Every line end (CR, CR LF, U+0085, U+2028, U+2029) ends a line as "\n" does, in the middle of a
// text and at its end, where it starts an empty line: in the text's size (a space before it taking
// its width), in a text view's content size and caret, and in what a label cut short shows.
#include <gtest/gtest.h>

#include <string>

#include "ui/Label.h"
#include "ui/TextMetrics.h"
#include "ui/TextView.h"

namespace {

using kit::Font;
using kit::LineBreakMode;
using kit::Rect;
using kit::Size;

const struct LineEndCase {
    const char* name;
    std::string end;
    int lines;  // ended by it
} kLineEnds[] = {{"CR", "\r", 1},
                 {"CR LF", "\r\n", 1},
                 {"next line", "\u0085", 1},
                 {"line separator", "\u2028", 1},
                 {"paragraph separator", "\u2029", 1},
                 {"line separator before a newline", "\u2028\n", 2},
                 {"CR before a next line", "\r\u0085", 2}};

const Font kFont = Font::named("Helvetica", 15);

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(TextLayoutLineEndsTest, EachLineEndEndsALineAsANewlineDoes) {
    const auto repeated = [](const std::string& end, int times) {
        std::string ends;
        for (int i = 0; i < times; ++i) ends += end;
        return ends;
    };
    for (const auto& c : kLineEnds) {
        SCOPED_TRACE(c.name);
        for (const int times : {1, 3}) {
            const std::string text = "Inquiry " + repeated(c.end, times);
            const std::string withNewlines = "Inquiry " + repeated("\n", times * c.lines);
            EXPECT_EQ(kit::sizeWithFont(text, kFont), kit::sizeWithFont(withNewlines, kFont)) << times;
            EXPECT_EQ(kit::sizeWithFont("a" + text + "b", kFont, {200, kit::kUnlimitedExtent}),
                      kit::sizeWithFont("a" + withNewlines + "b", kFont, {200, kit::kUnlimitedExtent}))
                << times;

            const auto view = kit::TextView::create(Rect(0, 0, 300, 200));
            view->setFont(kFont);
            const auto plain = kit::TextView::create(Rect(0, 0, 300, 200));
            plain->setFont(kFont);
            view->setText(text);  // the caret at the end, on the empty line the last line end starts
            plain->setText(withNewlines);
            EXPECT_EQ(view->contentSize(), plain->contentSize()) << times;
            EXPECT_EQ(view->caretRect(), plain->caretRect()) << times;
        }
    }
}

// A label of one or two lines, cut at its tail or in its middle, shows the lines above the cut and
// cuts the last one with "…" for the lines below, whatever line end ends them; one wrapping its
// lines shows its first line without the line end.
TEST(TextLayoutLineEndsTest, ALabelCutShortShowsTheLinesEachLineEndEnds) {
    const double width = kit::sizeWithFont("World and a good d\u2026", kFont).width + 1;
    const struct {
        int lines;
        LineBreakMode mode;
        std::string shown;  // with "\n" for the line end
    } cuts[] = {{1, LineBreakMode::TruncateTail, "Hello\u2026"},
                {1, LineBreakMode::TruncateMiddle, "Hello\u2026"},
                {2, LineBreakMode::TruncateTail, "Hello\nWorld and a good d\u2026"},
                {2, LineBreakMode::TruncateMiddle, "Hello\nWorld and a good d\u2026"},
                {1, LineBreakMode::WordWrap, "Hello"}};
    const auto shown = [&](const std::string& text, int lines, LineBreakMode mode) {
        const auto label = kit::Label::create(Rect(0, 0, width, 100), text);
        label->setFont(kFont);
        label->setNumberOfLines(lines);
        label->setLineBreakMode(mode);
        kit::Dict dump;
        label->describe(dump);
        return dump["shown"].stringValue();
    };
    const std::string text = "Hello\nWorld and a good deal more text here\nthird line";
    for (const auto& cut : cuts) {
        SCOPED_TRACE(std::to_string(cut.lines) + " lines, mode " + std::to_string(static_cast<int>(cut.mode)));
        EXPECT_EQ(shown(text, cut.lines, cut.mode), cut.shown);
        for (const auto& c : kLineEnds) {
            if (c.lines > 1) continue;  // a cut between two line ends shows the first alone
            EXPECT_EQ(shown(replaced(text, "\n", c.end), cut.lines, cut.mode), replaced(cut.shown, "\n", c.end))
                << c.name;
        }
    }
}

}  // namespace
