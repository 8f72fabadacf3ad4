/*
 * Checks the property-list writer and reader against each other. A value written by propertyList
 * must read back equal through parsePropertyList. Values a list cannot hold make the writer return
 * nothing, and malformed or too deeply nested documents make the reader return nothing. The
 * nesting limit is the JSON reader's kMaxDepth, and the string-array reader must refuse a list
 * that holds anything but strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/PropertyList.h"
#include "core/StringArrayPlist.h"
#include "foundation/Json.h"

namespace {

TEST(PropertyList, ArraysOfDictionariesReadBackEqual) {
    // The first record mixes text that needs escaping (an ampersand, angle brackets, non-ASCII),
    // every scalar kind, and a nested array holding an empty dict. The empty second dict checks
    // that an empty container survives the round trip.
    const kit::Value friends = kit::Array{
        kit::Dict{{"name", "a&b"}, {"nick", "小红 <x>"}, {"count", 3}, {"score", 1.5}, {"vip", true},
                  {"tags", kit::Array{"x", kit::Dict()}}},
        kit::Dict()};
    const auto bytes = propertyList(friends);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(parsePropertyList(*bytes), friends);
    EXPECT_EQ(parseStringArrayPlist(*bytes), std::nullopt);  // not strings only
}

TEST(PropertyList, ValuesAListCannotHoldGiveNothing) {
    // A null inside a dict, or a data value, makes the whole write give nothing.
    EXPECT_EQ(propertyList(kit::Array{kit::Dict{{"head", nullptr}}}), std::nullopt);
    EXPECT_EQ(propertyList(kit::Array{kit::dataFromString("x")}), std::nullopt);
}

TEST(PropertyList, RealsThatAreNotFiniteAreWrittenAndReadBack) {
    const double infinity = std::numeric_limits<double>::infinity();
    const auto bytes = propertyList(kit::Array{kit::Dict{{"a", infinity}, {"b", -infinity}}});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(parsePropertyList(*bytes), kit::Value(kit::Array{kit::Dict{{"a", infinity}, {"b", -infinity}}}));

    // NaN never compares equal to itself, so this case reads the single value back and checks it
    // with isnan instead of comparing whole values.
    const auto nan = propertyList(kit::Array{std::numeric_limits<double>::quiet_NaN()});
    ASSERT_TRUE(nan);
    const auto read = parsePropertyList(*nan);
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::isnan((*read)[0].doubleValue()));
    // What the reader takes, the writer writes again.
    for (const char* text : {"nan", "inf", "-inf", "infinity"}) {
        const auto value = parsePropertyList(
            kit::dataFromString(std::string("<plist><array><real>") + text + "</real></array></plist>"));
        ASSERT_TRUE(value) << text;
        EXPECT_TRUE(propertyList(*value)) << text;
    }
}

TEST(PropertyList, NestingPastTheDepthLimitReadsAsNothing) {
    const auto nested = [](std::size_t depth) {
        std::string text = "<plist>";
        for (std::size_t i = 0; i < depth; ++i) text += "<array>";
        for (std::size_t i = 0; i < depth; ++i) text += "</array>";
        return kit::dataFromString(text + "</plist>");
    };
    EXPECT_TRUE(parsePropertyList(nested(kit::json::kMaxDepth)));
    // Exactly kMaxDepth nested arrays read; one level more is refused, and a document hundreds of
    // thousands of levels deep is refused the same way.
    EXPECT_EQ(parsePropertyList(nested(kit::json::kMaxDepth + 1)), std::nullopt);
    EXPECT_EQ(parsePropertyList(nested(200000)), std::nullopt);
}

TEST(PropertyList, MalformedDocumentsReadAsNothing) {
    // In order: a key without a value, a repeated key, an integer with trailing text, a date that
    // does not parse, and an array closed by the plist end tag.
    for (const char* text : {"<plist><dict><key>a</key></dict></plist>",
                             "<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict></plist>",
                             "<plist><integer>1x</integer></plist>", "<plist><array><date>x</date></array></plist>",
                             "<plist><array></plist>"})
        EXPECT_EQ(parsePropertyList(kit::dataFromString(text)), std::nullopt) << text;
    // A well-formed document with a version attribute, a negative integer, a real and an empty
    // false element reads as the matching array, so the refusals above come from their malformed
    // parts and not from the format.
    EXPECT_EQ(parsePropertyList(kit::dataFromString("<plist version=\"1.0\"><array><integer>-4</integer><real>2.5</real>"
                                                    "<false/></array></plist>")),
              kit::Value(kit::Array{-4, 2.5, false}));
}

}  // namespace
