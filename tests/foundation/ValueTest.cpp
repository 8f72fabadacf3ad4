/*
 * Tests the dynamic Value type and its Dict and Array containers: the coercing readers, the strict
 * exactInteger, lookups that read as null on any mismatch, typed pointer access, key order and
 * equality. The coercing readers give zero, false or empty text for types they do not convert,
 * while exactInteger gives no value.
 */
#include "foundation/Value.h"

#include "foundation/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using kit::Array;
using kit::Dict;
using kit::Value;

// The bounds that integer coercion clamps to.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct IntegerCase {
    Value value;
    std::int64_t expected;
};

TEST(ValueTest, IntegerValueCoercesLikeThePlatform) {
    // Text is read by skipping leading whitespace and a sign, then digits up to the first other
    // character. So 1.9 and 1e3 both give 1, and too many digits clamp to kMax or kMin. Reals
    // truncate toward zero and clamp, NaN gives 0, and data, arrays and dictionaries give 0.
    const std::vector<IntegerCase> cases{
        {"12", 12},
        {"1.9", 1},
        {" 7", 7},
        {"\t\n 8", 8},
        {"-3", -3},
        {"+4", 4},
        {"12abc", 12},
        {"1e3", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"99999999999999999999999", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999999", kMin},
        {1.9, 1},
        {-1.9, -1},
        {1e300, kMax},
        {-1e300, kMin},
        {std::nan(""), 0},
        {true, 1},
        {false, 0},
        {42, 42},
        {4000000000u, 4000000000},
        {Value(), 0},
        {Value(kit::Data{'1'}), 0},
        {Value(Array{1}), 0},
        {Value(Dict{{"a", 1}}), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.integerValue(), c.expected) << "text: " << c.value.stringValue();
    }
    // A missing key reads as null, and null gives 0.
    EXPECT_EQ(Value(Dict{{"a", "5"}})["missing"].integerValue(), 0);
    EXPECT_EQ(Value("77").intValue(), 77);
    // A size_t that fits makes the same Integer value as an int.
    EXPECT_EQ(Value(std::size_t{5}), Value(5));
    EXPECT_TRUE(Value(18'446'744'073'709'551'615ull).isReal());  // beyond the int64 range
}

// The strict reader takes what is exactly a 64-bit integer and nothing else; the JSON reader gives
// numbers past the range as reals, so those are refused too.
TEST(ValueTest, ExactIntegerTakesOnlyWholeNumbersWithinSixtyFourBits) {
    // Text must be an optional sign and digits only, so whitespace, fractions, trailing text, an
    // empty string or a lone sign fail. Reals fail even when whole, such as 2.0, and so do bools.
    const struct {
        Value value;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {42, 42},
        {Value(kMax), kMax},
        {Value(kMin), kMin},
        {"12", 12},
        {"+12", 12},
        {"-1", -1},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551617", std::nullopt},
        {9223372036854775808ull, std::nullopt},
        {kit::json::parse("[9223372036854775808]")[0], std::nullopt},
        {kit::json::parse("[18446744073709551617]")[0], std::nullopt},
        {kit::json::parse("[-9223372036854775809]")[0], std::nullopt},
        {1.5, std::nullopt},
        {2.0, std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {true, std::nullopt},
        {Value(), std::nullopt},
        {Value(Array{1}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.exactInteger(), c.expected) << "text: " << c.value.stringValue();
}

struct DoubleCase {
    Value value;
    double expected;
};

TEST(ValueTest, DoubleValueCoercesLikeThePlatform) {
    // Text may start with whitespace and may use an exponent. nan, inf, underflow and a doubled
    // sign give 0, while overflow gives signed HUGE_VAL instead of clamping.
    const std::vector<DoubleCase> cases{
        {"1.5", 1.5},
        {" -2.25x", -2.25},
        {"+2", 2},
        {".5", 0.5},
        {"1e3", 1000},
        {"abc", 0},
        {"", 0},
        {"nan", 0},
        {"inf", 0},
        {"1e-400", 0},  // underflows to zero
        {"-1e-400", 0},
        {"+-3", 0},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {3, 3},
        {true, 1},
        {0.25, 0.25},
        {Value(), 0},
        {Value(Array{}), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.doubleValue(), c.expected) << "text: " << c.value.stringValue();
    }
}

struct BoolCase {
    Value value;
    bool expected;
};

TEST(ValueTest, BoolValueCoercesLikeThePlatform) {
    // Text rows: YES, yes, Y, true and T are true, as are 2, -1 and 007. 0.5 and 00 are false,
    // matching their integer value 0. Numbers are true when non-zero, so 0.5 as a real is true.
    const std::vector<BoolCase> cases{
        {"YES", true}, {"yes", true}, {"Y", true},   {"true", true}, {"T", true},   {"1", true},
        {"2", true},   {" 1", true},  {"-1", true},  {"007", true},  {"NO", false}, {"no", false},
        {"0", false},  {"00", false}, {"0.5", false}, {"false", false}, {"", false}, {"abc", false},
        {1, true},     {0, false},    {-5, true},    {0.5, true},    {0.0, false},  {true, true},
        {false, false}, {Value(), false}, {Value(Array{1}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.boolValue(), c.expected) << "text: " << c.value.stringValue();
    }
}

struct StringCase {
    Value value;
    std::string expected;
};

TEST(ValueTest, StringValueWritesNumbersInDecimal) {
    // Whole reals print with no fraction, 0.1 prints as written, very large reals use exponent
    // form, and kMin prints in full. Data, arrays and null print empty.
    const std::vector<StringCase> cases{
        {5, "5"},
        {-5, "-5"},
        {Value(kMin), "-9223372036854775808"},
        {1.5, "1.5"},
        {2.0, "2"},
        {0.1, "0.1"},
        {-0.25, "-0.25"},
        {1234567.0, "1234567"},
        {1e20, "1e+20"},
        {true, "1"},
        {false, "0"},
        {"as is", "as is"},
        {Value(), ""},
        {Value(kit::Data{'a'}), ""},
        {Value(Array{1}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.stringValue(), c.expected);
}

TEST(ValueTest, MembersOfTheWrongKindReadAsNull) {
    const Value dict(Dict{{"list", Array{1, "two"}}, {"n", 3}});
    EXPECT_EQ(dict["list"][1].stringValue(), "two");
    EXPECT_TRUE(dict["list"][2].isNull());            // out of range
    EXPECT_TRUE(dict["list"][-1].isNull());
    EXPECT_TRUE(dict["missing"].isNull());
    // Null carries through, so a chain of lookups past a missing member needs no check between
    // steps.
    EXPECT_TRUE(dict["missing"]["deeper"][0].isNull());
    EXPECT_TRUE(dict["n"]["x"].isNull());             // key into a number
    EXPECT_TRUE(dict[0].isNull());                    // index into a dictionary
    EXPECT_TRUE(Value("abc")[0].isNull());
    EXPECT_TRUE(Value("abc")["a"].isNull());
    EXPECT_TRUE(Value()["a"].isNull());

    // count is the member count of a dictionary or array and 0 for anything else, text included.
    EXPECT_EQ(dict.count(), 2u);
    EXPECT_EQ(dict["list"].count(), 2u);
    EXPECT_EQ(Value("abc").count(), 0u);
    EXPECT_EQ(Value().count(), 0u);
}

TEST(ValueTest, TypedAccessIsNullForOtherTypes) {
    const Value text("x");
    // Each asX pointer is non-null only when the held type matches.
    EXPECT_NE(text.asString(), nullptr);
    EXPECT_EQ(text.asData(), nullptr);
    EXPECT_EQ(text.asArray(), nullptr);
    EXPECT_EQ(text.asDict(), nullptr);
    EXPECT_EQ(text.asDate(), nullptr);
    EXPECT_EQ(text.asError(), nullptr);
    EXPECT_EQ(text.asImage(), nullptr);

    // The type follows the C++ argument type, so an empty image pointer still makes an Image
    // value. isNumber counts Bool but not numeric text.
    EXPECT_EQ(Value(nullptr).type(), Value::Type::Null);
    EXPECT_EQ(Value(0).type(), Value::Type::Integer);
    EXPECT_EQ(Value(0.0).type(), Value::Type::Real);
    EXPECT_EQ(Value(false).type(), Value::Type::Bool);
    EXPECT_EQ(Value(std::string_view("s")).type(), Value::Type::String);
    EXPECT_EQ(Value(kit::Date(5)).type(), Value::Type::Date);
    EXPECT_EQ(Value(std::shared_ptr<const kit::Image>()).type(), Value::Type::Image);
    EXPECT_EQ(Value(kit::Error{"d", 1, "x"}).type(), Value::Type::Error);
    EXPECT_TRUE(Value(true).isNumber());
    EXPECT_FALSE(Value("1").isNumber());
}

TEST(ValueTest, DictKeepsKeysSortedWhateverTheInsertionOrder) {
    Dict dict{{"b", 1}, {"a", 2}, {"b", 3}};  // a repeated key keeps the later value
    dict.set("C", 4);
    dict.set("aa", 5);
    // Keys sort by byte value, so uppercase C comes before a, and a before aa.
    EXPECT_EQ(dict.keys(), (std::vector<std::string>{"C", "a", "aa", "b"}));
    EXPECT_EQ(dict["b"].integerValue(), 3);

    std::vector<std::string> walked;
    // Iteration walks the same sorted order as keys().
    for (const auto& entry : dict) walked.push_back(entry.first);
    EXPECT_EQ(walked, dict.keys());

    // erase reports whether the key was there, and find gives a null pointer for a missing key.
    EXPECT_TRUE(dict.erase("aa"));
    EXPECT_FALSE(dict.erase("aa"));
    EXPECT_FALSE(dict.contains("aa"));
    EXPECT_EQ(dict.find("aa"), nullptr);
    ASSERT_NE(dict.find("C"), nullptr);
    EXPECT_EQ(dict.find("C")->integerValue(), 4);
    EXPECT_EQ(dict.size(), 3u);
}

TEST(ValueTest, EqualityComparesTypeAndContent) {
    // Equality needs the same type as well as content: 1, 1.0, "1" and true all differ, and empty
    // text is not null. Dictionaries compare by content whatever the insertion order, arrays by
    // order, and a Date differs from a real of the same number.
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(""), Value());
    EXPECT_EQ(Value(Dict{{"a", 1}, {"b", 2}}), Value(Dict{{"b", 2}, {"a", 1}}));
    EXPECT_NE(Value(Dict{{"a", 1}}), Value(Dict{{"a", 2}}));
    EXPECT_NE(Value(Array{1, 2}), Value(Array{2, 1}));
    EXPECT_EQ(Value(Array{Dict{{"x", Array{}}}}), Value(Array{Dict{{"x", Array{}}}}));
    EXPECT_EQ(Value(kit::Date(1.5)), Value(kit::Date(1.5)));
    EXPECT_NE(Value(kit::Date(1.5)), Value(1.5));
    EXPECT_EQ(Value(kit::Error{"d", 1, "x"}), Value(kit::Error{"d", 1, "x"}));
    EXPECT_NE(Value(kit::Error{"d", 1, "x"}), Value(kit::Error{"d", 2, "x"}));
}

TEST(ValueTest, DataConvertsToAndFromTextByteForByte) {
    // The text holds an embedded NUL and a high byte, so both conversions go by length, not up to
    // the first zero.
    const std::string text("a\0b\xff", 4);
    const kit::Data data = kit::dataFromString(text);
    EXPECT_EQ(data, (kit::Data{'a', 0, 'b', 0xff}));
    EXPECT_EQ(kit::stringFromData(data), text);
}

TEST(ValueTest, MutableAccessChangesTheHeldContainer) {
    Value list(Array{});
    // asArray and asDict give mutable access to the held container, so changes show through the
    // Value itself.
    list.asArray()->push_back("x");
    Value dict(Dict{});
    dict.asDict()->set("k", list);
    EXPECT_EQ(dict["k"][0].stringValue(), "x");
    // On a non-array value asArray still gives null.
    EXPECT_EQ(Value(5).asArray(), nullptr);
}

}  // namespace
