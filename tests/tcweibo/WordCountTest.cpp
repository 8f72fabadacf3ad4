#include <gtest/gtest.h>

#include "TCWeiBoSDK/RelayModule/WordCount.h"
#include "ui/TextUnits.h"

namespace {

using tcwb_words::calcStrWordCount;
using tcwb_words::getSubString;

std::string times(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

struct CountCase {
    const char* name;
    std::string text;
    int words;
};

class WordCount : public testing::TestWithParam<CountCase> {};

TEST_P(WordCount, CountsAsTheServiceCountsWords) { EXPECT_EQ(calcStrWordCount(GetParam().text), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Texts, WordCount,
    testing::Values(CountCase{"ThreeLetters", "abc", 2}, CountCase{"TwoLetters", "ab", 1},
                    CountCase{"TwoChinese", "中文", 2}, CountCase{"LetterThenChinese", "a中", 2},
                    CountCase{"Empty", "", 0}, CountCase{"Emoji", "😀", 2},
                    CountCase{"AccentedLetterHidesTheNextByte", "éa", 1},
                    CountCase{"LongAddress", "http://www.example.com/a/very/long/path?with=query&and=more", 6},
                    CountCase{"NumericHostWithPort", "ftp://192.168.10.1:8080/file", 6},
                    CountCase{"AddressAmongText", "看 https://t.qq.com/x 吧", 9},
                    CountCase{"SameAddressInOtherCaseIsReplacedToo", "http://a.com HTTP://A.COM", 13},
                    CountCase{"NoSchemeIsNoAddress", "www.example.com", 8},
                    // The first address found is replaced first: the longer one keeps its rest.
                    CountCase{"AnAddressThenALongerOne", "http://a.com http://a.com/path", 15},
                    CountCase{"ALongerAddressThenItsStart", "http://a.com/path http://a.com", 13},
                    // The two-byte letter's third byte is the stand-in's first letter.
                    CountCase{"TwoByteLetterBeforeAnAddress", "éhttp://a.com", 7},
                    CountCase{"LetterGluedToAnAddress", "xhttp://a.com", 7},
                    CountCase{"LettersAtTheLimit", times("a", 280), 140},
                    CountCase{"LettersPastTheLimit", times("a", 281), 141},
                    CountCase{"ChinesePastTheLimit", times("字", 141), 141}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

struct CutCase {
    const char* name;
    std::string text;
    std::string kept;
};

class WordCut : public testing::TestWithParam<CutCase> {};

TEST_P(WordCut, KeepsTheLongestLeadingPartWithin140Words) {
    EXPECT_EQ(getSubString(GetParam().text, 140), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordCut,
    testing::Values(CutCase{"ChineseLoseTheLast", times("字", 141), times("字", 140)},
                    CutCase{"LettersLoseTheLast", times("a", 281), times("a", 280)},
                    CutCase{"WithinTheLimitStays", "abc中", "abc中"},
                    CutCase{"OneCharacterStays", "字", "字"},
                    // An address counts its real length here: 280 units of letters end inside it.
                    CutCase{"AddressCutByItsLength", times("字", 130) + "http://example.com/abcdefghij",
                            times("字", 130) + "http://example.com/a"},
                    // 139 Chinese use 278 units; the emoji's first step fits, its second would not.
                    CutCase{"EmojiAtTheEdgeGoesWhole", times("字", 139) + "😀", times("字", 139)},
                    CutCase{"EmojiWithinTheLimitStaysWhole", times("字", 138) + "😀b", times("字", 138) + "😀"}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(WordCountOfALongPaste, EveryDistinctAddressCountsSixInOneWalk) {
    // Twenty thousand addresses (about half a megabyte): rescanning the text per address would take minutes.
    std::string pasted;
    for (int i = 0; i < 20000; ++i) pasted += "http://site" + std::to_string(i) + ".com/p ";
    EXPECT_EQ(calcStrWordCount(pasted), 20000 * 13 / 2);
}

TEST(WordCutEdges, NothingGivesNothingAndCutsNeverSplitACharacter) {
    EXPECT_EQ(getSubString(std::nullopt, 140), std::nullopt);
    EXPECT_EQ(getSubString(std::string("a"), 0), "a");  // fewer than two characters stay as they are
    EXPECT_EQ(getSubString(std::string("😀"), 0), "");
    // The hard cut counts UTF-16 units and drops a character it would split.
    EXPECT_EQ(tcwb_words::leadingUnits("ab😀c", 3), "ab");
    EXPECT_EQ(tcwb_words::leadingUnits("ab😀c", 4), "ab😀");
    EXPECT_EQ(tcwb_words::leadingUnits("abc", 10), "abc");
    const std::string pasted = times("字", 400);
    EXPECT_EQ(kit::utf16Length(tcwb_words::leadingUnits(pasted, tcwb_words::kHardCutUnits)), 340u);
}

}  // namespace
