/*
 * Tests the device command-line parsing. CommandLine::parse splits a typed line into a command
 * name and the rest, Arguments::split breaks text into words under quoting rules and gives a
 * reason on failure, and textFrom returns the typed text from a given word on. Arguments::whole
 * keeps text unsplit, and number and wholeNumber read numbers strictly. The cases are tables
 * checked in loops, with SCOPED_TRACE or the streamed text naming the failing input.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace device {
namespace {

TEST(DeviceCommandLine, SplitsTheNameFromTheRestAsTyped) {
    // Blanks before the name and after the rest, the carriage return included, are trimmed, but
    // spaces inside the rest are kept as typed.
    const auto line = CommandLine::parse("  tap   Sign  up \r");
    EXPECT_EQ(line.name, "tap");
    EXPECT_EQ(line.rest, "Sign  up");

    const auto bare = CommandLine::parse("\tback");
    EXPECT_EQ(bare.name, "back");
    EXPECT_EQ(bare.rest, "");

    // A line of only blanks gives an empty name.
    EXPECT_EQ(CommandLine::parse("   ").name, "");
}

// One split case: the expected words and, for each word, whether it was quoted.
struct SplitCase {
    std::string text;
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

TEST(DeviceCommandLine, SplitsWordsAndQuotedTexts) {
    const std::vector<SplitCase> cases{
        {"", {}, {}},
        {"Login", {"Login"}, {false}},
        {"0  12\t-3", {"0", "12", "-3"}, {false, false, false}},
        {"\"Sign up\"", {"Sign up"}, {true}},
        {"\"Name\" John Smith", {"Name", "John", "Smith"}, {true, false, false}},
        {"\"\"", {""}, {true}},
        {R"("say \"hi\"" back\slash)", {"say \"hi\"", "back\\slash"}, {true, false}},
        {R"("a\\b" "c\d")", {"a\\b", "c\\d"}, {true, true}},  // only \" and \\ are escapes
        {"it's don\"t", {"it's", "don\"t"}, {false, false}},  // a quote inside a word is a character
        {"\"#12\"", {"#12"}, {true}},
    };
    // split returns an empty optional on failure and fills whyNot, which is streamed into the
    // assertion message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string whyNot;
        const auto args = Arguments::split(c.text, &whyNot);
        ASSERT_TRUE(args) << whyNot;
        ASSERT_EQ(args->size(), c.words.size());
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ((*args)[i].text, c.words[i]);
            EXPECT_EQ((*args)[i].quoted, c.quoted[i]);
        }
    }
}

TEST(DeviceCommandLine, RefusesBrokenQuotingWithTheReason) {
    // Each reason names the problem and then repeats the text from the offending quote on.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\"Sign up", "a quote is not closed: \"Sign up"},
        {"Name \"John \\\"", "a quote is not closed: \"John \\\""},
        {"\"Name\"John", "a space must follow a closing quote: \"Name\"John"},
    };
    for (const auto& [text, reason] : cases) {
        std::string whyNot;
        EXPECT_FALSE(Arguments::split(text, &whyNot)) << text;
        EXPECT_EQ(whyNot, reason);
    }
}

TEST(DeviceCommandLine, TextFromAWordKeepsWhatWasTyped) {
    const auto args = Arguments::split("\"Name\"  John   Smith");
    ASSERT_TRUE(args);
    // textFrom returns the typed text from the start of word i, keeping quotes and spacing; past
    // the last word it is empty.
    EXPECT_EQ(args->textFrom(0), "\"Name\"  John   Smith");
    EXPECT_EQ(args->textFrom(1), "John   Smith");
    EXPECT_EQ(args->textFrom(2), "Smith");
    EXPECT_EQ(args->textFrom(3), "");

    const auto quotedLast = Arguments::split("\"Name\" \"John  Smith\"");
    ASSERT_TRUE(quotedLast);
    EXPECT_EQ(quotedLast->textFrom(1), "John  Smith");  // a lone quoted word is its own text
}

TEST(DeviceCommandLine, WholeKeepsTheTextWithoutWords) {
    // whole trims the outer spaces but makes no words, so size is 0 while empty() is false because
    // text remains.
    const auto args = Arguments::whole("  {\"aps\": {\"alert\": \"Hi there\"}}  ");
    EXPECT_EQ(args.text(), "{\"aps\": {\"alert\": \"Hi there\"}}");
    EXPECT_EQ(args.size(), 0u);
    EXPECT_FALSE(args.empty());
}

TEST(DeviceCommandLine, ReadsNumbersAsAPersonTypesThem) {
    // Only plain decimals with an optional leading minus are accepted: a plus sign, hex, inf, nan,
    // trailing characters and values beyond double's range such as 1e400 are refused.
    const std::vector<std::pair<std::string, std::optional<double>>> reals{
        {"2", 2},     {"-12.5", -12.5}, {".5", 0.5},         {"007", 7},         {"", std::nullopt},
        {"abc", std::nullopt}, {"1x", std::nullopt}, {"1-2", std::nullopt}, {"+3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : reals) EXPECT_EQ(number(text), value) << text;

    // wholeNumber also refuses fractions, and 99999999999, which is too large for int.
    const std::vector<std::pair<std::string, std::optional<int>>> wholes{
        {"0", 0}, {"12", 12}, {"-3", -3}, {"1.5", std::nullopt}, {"99999999999", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, value] : wholes) EXPECT_EQ(wholeNumber(text), value) << text;
}

}  // namespace
}  // namespace device
