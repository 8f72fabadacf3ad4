// Every line end (CR, CR LF, U+0085, U+2028, U+2029) ends a line as "\n" does, in the middle of a
// text and at its end, where it starts an empty line: in the text's size and in a text view's
// content size and caret.
#include <gtest/gtest.h>

#include <string>

#include "ui/TextMetrics.h"
#include "ui/TextView.h"

namespace {

using kit::Font;
using kit::Rect;
using kit::Size;

TEST(TextLayoutLineEndsTest, EachLineEndEndsALineAsANewlineDoes) {
    const struct {
        const char* name;
        std::string end;
        int lines;  // ended by it
    } cases[] = {{"CR", "\r", 1},
                 {"CR LF", "\r\n", 1},
                 {"next line", "\u0085", 1},
                 {"line separator", "\u2028", 1},
                 {"paragraph separator", "\u2029", 1},
                 {"line separator before a newline", "\u2028\n", 2},
                 {"CR before a next line", "\r\u0085", 2}};
    const Font font = Font::named("Helvetica", 15);
    const auto repeated = [](const std::string& end, int times) {
        std::string ends;
        for (int i = 0; i < times; ++i) ends += end;
        return ends;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int times : {1, 3}) {
            const std::string text = "Inquiry" + repeated(c.end, times);
            const std::string withNewlines = "Inquiry" + repeated("\n", times * c.lines);
            EXPECT_EQ(kit::sizeWithFont(text, font), kit::sizeWithFont(withNewlines, font)) << times;
            EXPECT_EQ(kit::sizeWithFont("a" + text + "b", font, {200, kit::kUnlimitedExtent}),
                      kit::sizeWithFont("a" + withNewlines + "b", font, {200, kit::kUnlimitedExtent}))
                << times;

            const auto view = kit::TextView::create(Rect(0, 0, 300, 200));
            view->setFont(font);
            const auto plain = kit::TextView::create(Rect(0, 0, 300, 200));
            plain->setFont(font);
            view->setText(text);  // the caret at the end, on the empty line the last line end starts
            plain->setText(withNewlines);
            EXPECT_EQ(view->contentSize(), plain->contentSize()) << times;
            EXPECT_EQ(view->caretRect(), plain->caretRect()) << times;
        }
    }
}

}  // namespace
