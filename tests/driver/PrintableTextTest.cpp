/*
 * Pins down how driver texts are made fit to print on a terminal. printable escapes control
 * characters and bytes that are not valid UTF-8, cuts long texts at kLongestPrintedText characters
 * with a count of the rest, and can keep line breaks with an indent. terminalSafeJSON escapes the
 * same characters inside JSON text without changing the parsed value. The last test checks that
 * the text and JSON screen dumps apply these rules to texts coming from the app.
 */
#include "driver/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "DriverFixture.h"
#include "driver/ScreenDump.h"
#include "foundation/Json.h"
#include "ui/AlertView.h"

namespace {

using kit::driver::kLongestPrintedText;
using kit::driver::printable;
using kit::driver::Printing;

// Builds a text of `times` copies of `piece`, so cut lengths can be written in characters of a
// multi-byte piece.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(PrintableText, ControlCharactersAndBrokenBytesAreEscaped) {
    const struct {
        const char* name;
        std::string text;
        std::string printed;
    } cases[] = {
        {"plain", "Sunny Phone", "Sunny Phone"},
        {"Japanese", "壁紙スタンプ", "壁紙スタンプ"},
        {"escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"line breaks and tabs", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 codes", "\xc2\x9b" "31m\xc2\x85", "\\u009b31m\\u0085"},
        {"direction controls", "a\u202eb\u202ac\u2066d\u2069e\u200ff", "a\\u202eb\\u202ac\\u2066d\\u2069e\u200ff"},
        {"bytes that are no UTF-8", "\xff\xfe ok", "\\xff\\xfe ok"},
        {"a cut sequence", "\xe5\xa3", "\\xe5\\xa3"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(c.text), c.printed);
    }
}

TEST(PrintableText, LongTextsAreCutWithACountOfTheRest) {
    // A text of exactly the limit gets no suffix.
    EXPECT_EQ(printable(std::string(kLongestPrintedText, 'a')), std::string(kLongestPrintedText, 'a'));
    EXPECT_EQ(printable(std::string(kLongestPrintedText + 1, 'a')),
              std::string(kLongestPrintedText, 'a') + "… (1 more characters)");
    // Characters, not bytes: a cut never splits one.
    EXPECT_EQ(printable(repeated("あ", kLongestPrintedText + 10)),
              repeated("あ", kLongestPrintedText) + "… (10 more characters)");
    // 20,000,000 minus the 19,999,700 left over shows the limit is 300 characters. Each escaped
    // character counts as one, though it prints as four.
    EXPECT_EQ(printable(std::string(20'000'000, '\x1b')),
              repeated("\\x1b", kLongestPrintedText) + "… (19999700 more characters)");
}

// JSON keeps every text whole; what its writer leaves as it is and a terminal obeys is escaped.
TEST(PrintableText, JSONIsMadeSafeForATerminalWithoutChangingItsValues) {
    // The 400 trailing x's make the text longer than the cut length, showing that JSON is not cut.
    const std::string text = "a\x7f" "b\xc2\x9b" "31m\u202e\u00e9\u200f" + std::string(400, 'x');
    const std::string json = kit::driver::terminalSafeJSON(kit::json::write(kit::Dict{{"text", text}}, false));
    EXPECT_TRUE(json.starts_with("{\"text\":\"a\\u007fb\\u009b31m\\u202e\u00e9\u200fxxx")) << json;
    // Parsing the escaped JSON must give back the original text, byte for byte.
    EXPECT_EQ(kit::json::parse(json)["text"].stringValue(), text);
}

TEST(PrintableText, KeptLinesTakeTheIndentation) {
    // The kept newline is followed by the indent, and the control byte is still escaped.
    EXPECT_EQ(printable("one\ntwo\x1b", {.keepLines = true, .indent = "    "}), "one\n    two\\x1b");
}

using PrintedScreen = support::DriverTest;

// What the service sends reaches the terminal escaped, cut in the text dump and whole in the JSON dump.
TEST_F(PrintedScreen, TextsFromOutsideArePrintedEscapedAndCutInTheTextDump) {
    screen->label->setText("Line one\nLine two \x1b[2J");
    // Zero lines means no limit, and the 40-point frame set next is tall enough for both lines.
    screen->label->setNumberOfLines(0);  // tall enough to show both lines
    screen->label->setFrame({10, 10, 200, 40});
    kit::AlertView::create("Error", "\x1b]0;owned\x07" + std::string(1000, 'x'), {}, "Close")->show();

    const std::string text = kit::driver::dumpText();
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find(" #11 \"Line one\n  Line two \\x1b[2J\""), std::string::npos) << text;
    // The message is a 10-character prefix plus 1000 x's, 1010 characters in all. Printing the
    // first 300 leaves 710.
    EXPECT_NE(text.find("alert \"Error\" \"\\x1b]0;owned\\x07" + std::string(kLongestPrintedText - 10, 'x') +
                        "… (710 more characters)\""),
              std::string::npos)
        << text;

    const std::string json = kit::driver::dumpJSON(false);
    EXPECT_EQ(json.find('\x1b'), std::string::npos);
    // The text's newline must appear escaped, never as a raw line break in the JSON.
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const kit::Value dump = kit::json::parse(json);
    EXPECT_EQ(dump["alerts"][0]["message"].stringValue(), "\x1b]0;owned\x07" + std::string(1000, 'x'));
}

}  // namespace
