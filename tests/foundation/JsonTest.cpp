/*
 * Exercises the kit::json reader and writer on kit::Value trees. The reader is checked on every
 * value kind, the integer range, escapes, duplicate names, the stricter request-text mode,
 * fragments, the nesting cap and a long list of malformed inputs. Each failure must come back as
 * an error Value of one fixed domain and code. The writer is checked for sorted compact output,
 * its mapping of platform types, base64 against a bitwise reference, text escaping and bit-exact
 * reals, and write-then-parse must give back the same tree.
 */
#include "foundation/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using kit::Array;
using kit::Dict;
using kit::Value;

// Every parse failure in this file must carry this same domain and code with a non-empty
// description, and must not also look like a dictionary. The label names the failing input.
void expectJsonError(const Value& v, const std::string& label) {
    ASSERT_TRUE(v.isError()) << label;
    EXPECT_EQ(v.asError()->domain, "NSCocoaErrorDomain") << label;
    EXPECT_EQ(v.asError()->code, 3840) << label;
    EXPECT_FALSE(v.asError()->description.empty()) << label;
    EXPECT_FALSE(v.isDict()) << label;
}

// Plain bit-by-bit base64, to check the writer's against.
std::string referenceBase64(const kit::Data& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t bits = 0;
    std::uint32_t buffer = 0;
    for (std::uint8_t byte : data) {
        // Shifting pushes old high bits out of the 32-bit buffer. That is harmless, because at
        // most thirteen unused bits remain after each byte and the mask reads only six of them.
        buffer = (buffer << 8) | byte;
        bits += 8;
        // Each group of six bits is taken from just below the bits still unused, so groups come
        // out in order from the most significant bit.
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 0x3F];
        }
    }
    // For "f" (0x66), the loop emits 'Z' from the top six bits. The two bits left are shifted up
    // four places to give 'g', and two '=' pad the result to "Zg==".
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 0x3F];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

// nested(2) is "[[]]", one array per level.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTest, ParsesEveryKindOfValue) {
    // -0 must read as integer 0, while 1.0 and 1e2 stay reals because of their point or exponent.
    const Value v = kit::json::parse(R"({
        "s": "text", "i": 12, "neg": -3, "r": 1.5, "t": true, "f": false, "n": null,
        "a": [1, "2", [], {}], "o": {"inner": "x"}, "whole": 1.0, "exp": 1e2, "zero": -0
    })");
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v["s"], Value("text"));
    EXPECT_EQ(v["i"], Value(12));
    EXPECT_EQ(v["neg"], Value(-3));
    EXPECT_EQ(v["r"], Value(1.5));
    EXPECT_EQ(v["t"], Value(true));
    EXPECT_EQ(v["f"], Value(false));
    EXPECT_TRUE(v["n"].isNull());
    EXPECT_TRUE(v.asDict()->contains("n"));
    EXPECT_EQ(v["a"], Value(Array{1, "2", Array{}, Dict{}}));
    EXPECT_EQ(v["o"], Value(Dict{{"inner", "x"}}));
    EXPECT_EQ(v["whole"], Value(1.0));
    EXPECT_EQ(v["exp"], Value(100.0));
    EXPECT_EQ(v["zero"], Value(0));
}

TEST(JsonTest, IntegersBeyondInt64BecomeReals) {
    // The int64 limits stay integers. One past the top, the uint64 maximum and 1e20 become the
    // nearest doubles.
    const Value v = kit::json::parse(
        "[9223372036854775807, -9223372036854775808, 9223372036854775808, 18446744073709551615,"
        " 100000000000000000000]");
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v[0], Value(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(v[1], Value(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(v[2], Value(9223372036854775808.0));
    EXPECT_EQ(v[3], Value(18446744073709551615.0));
    EXPECT_EQ(v[4], Value(1e20));
}

TEST(JsonTest, DecodesEscapesAndKeepsUtf8) {
    const Value v = kit::json::parse(R"(["\u00e9\ud83d\ude00", "a\u0000b", "\"\\\/\b\f\n\r\t", "日本語"])");
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v[0].stringValue(), "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(v[1].stringValue(), std::string("a\0b", 3));
    EXPECT_EQ(v[2].stringValue(), "\"\\/\b\f\n\r\t");
    EXPECT_EQ(v[3].stringValue(), "日本語");
}

TEST(JsonTest, LaterDuplicateKeyWins) {
    // Outside request-text mode, the last value for a repeated name replaces the earlier one.
    EXPECT_EQ(kit::json::parse(R"({"a":1,"a":2})")["a"], Value(2));
}

// A request text is read one way only: raw control bytes inside texts (NUL included) are
// themselves, a member named twice (at any depth) makes it no JSON, and control bytes outside
// texts stay errors.
TEST(JsonTest, ARequestTextKeepsRawControlsAndRefusesANameGivenTwice) {
    const std::string raw = "{\"a\":\"x\x17\x1b\x07y\",\"b\":[\"\x01\"]}";
    // The default mode refuses the same bytes that request-text mode accepts just below.
    expectJsonError(kit::json::parse(raw), "raw controls, strict");
    EXPECT_EQ(kit::json::parse(raw, kit::json::kRequestText),
              Value(Dict{{"a", "x\x17\x1b\x07y"}, {"b", Array{"\x01"}}}));
    // Request-text mode refuses each of these: a name repeated at the top or inside a nested
    // object, the same name with equal values, a raw control byte between tokens, and a backslash
    // followed by a raw control.
    for (const std::string body : {R"({"a":1,"a":2})", R"({"o":{"k":"1","k":"2"}})", "{\"a\":\"\x17\",\"a\":\"\x17\"}",
                                   "{\"a\":\x01 1}", "{\"a\":\"\\\x01\"}"})
        expectJsonError(kit::json::parse(body, kit::json::kRequestText), body);
    // The same name in two different objects is no repetition.
    EXPECT_EQ(kit::json::parse(R"({"a":{"k":1},"b":{"k":2}})", kit::json::kRequestText)["b"]["k"], Value(2));
    // NUL too: inside a text it is itself, anywhere else no JSON.
    using namespace std::string_literals;
    EXPECT_EQ(kit::json::parse("{\"n\":\"a\0b\"}"s, kit::json::kRequestText), Value(Dict{{"n", "a\0b"s}}));
    expectJsonError(kit::json::parse("{\"n\":\0\"a\"}"s, kit::json::kRequestText), "NUL outside a text");
}

TEST(JsonTest, AcceptsByteOrderMarkAndSurroundingSpace) {
    EXPECT_EQ(kit::json::parse("\xEF\xBB\xBF{\"a\":1}"), Value(Dict{{"a", 1}}));
    EXPECT_EQ(kit::json::parse(" \n\t[ ] \r\n"), Value(Array{}));
}

TEST(JsonTest, MalformedTextReadsAsTheReadersError) {
    // Besides broken syntax, this list covers leading zeros, bare points and signs, NaN and
    // Infinity, a number too large for a double, invalid escapes, invalid UTF-8, raw controls and
    // NUL in strict mode, trailing text, and comments.
    const std::vector<std::string> bodies{
        "",
        "   ",
        "{",
        "[1,2",
        R"({"a":})",
        R"({"a" 1})",
        R"({"a":1,})",
        "[1,]",
        "{'a':1}",
        R"({"a":1} x)",
        R"({"a":1}{})",
        R"("abc)",
        R"(["abc)",
        "[nul]",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[NaN]",
        "[Infinity]",
        "[1e400]",
        "[\"\\ud800\"]",               // lone surrogate
        "[\"\\x41\"]",
        "[\"a\nb\"]",                   // raw control character
        "[\"\xff\"]",                   // not UTF-8
        "[\"\xc3\"]",                   // truncated sequence
        "[\"\xc0\xaf\"]",               // overlong encoding
        "[\"\xed\xa0\x80\"]",           // encoded surrogate
        std::string("[1]\0", 4),
        std::string("[\"a\0\"]", 6),
        "<html><body>502 Bad Gateway</body></html>",
        "[1] // comment",
    };
    for (const auto& body : bodies) expectJsonError(kit::json::parse(body), body);
}

TEST(JsonTest, TopLevelScalarIsAnErrorUnlessFragmentsAreAllowed) {
    const std::vector<std::pair<std::string, Value>> fragments{
        {"123", Value(123)}, {"\"x\"", Value("x")}, {"null", Value()}, {"true", Value(true)}, {"-1.5", Value(-1.5)}};
    for (const auto& [body, value] : fragments) {
        expectJsonError(kit::json::parse(body), body);
        // The second argument permits a top-level scalar, yet empty text and two values in a row
        // still fail.
        EXPECT_EQ(kit::json::parse(body, true), value) << body;
    }
    expectJsonError(kit::json::parse("", true), "empty, fragments allowed");
    expectJsonError(kit::json::parse("1 2", true), "two fragments");
}

TEST(JsonTest, NestingIsCappedWithoutExhaustingTheStack) {
    // kMaxDepth levels are the deepest accepted. A million brackets and a hundred thousand open
    // objects must both come back as ordinary errors without ending the process.
    EXPECT_TRUE(kit::json::parse(nested(kit::json::kMaxDepth)).isArray());
    expectJsonError(kit::json::parse(nested(kit::json::kMaxDepth + 1)), "one past the cap");
    expectJsonError(kit::json::parse(std::string(1'000'000, '[')), "a million opening brackets");

    std::string objects;
    for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
    expectJsonError(kit::json::parse(objects), "deep objects");
}

TEST(JsonTest, EveryPrefixOfAReplyIsAnErrorNotACrash) {
    const std::string reply =
        R"({"status":1,"message":"ok","result":[{"id":7,"url":"http://x/\u00e9.png","n":1.25e3,"tags":["a",null,true]}]})";
    ASSERT_TRUE(kit::json::parse(reply).isDict());
    // n stops short of the full length, so each parse sees a proper prefix cut inside a key, a
    // string, an escape or a number.
    for (std::size_t n = 0; n < reply.size(); ++n)
        expectJsonError(kit::json::parse(std::string_view(reply).substr(0, n)), reply.substr(0, n));
}

TEST(JsonTest, WritesKeysSortedAndCompact) {
    const Value v(Dict{{"b", 1}, {"a", Array{true, Value(), "x"}}, {"C", Dict{}}});
    // Keys sort by byte, so "C" comes before "a", and the output has no spaces.
    EXPECT_EQ(kit::json::write(v), R"({"C":{},"a":[true,null,"x"],"b":1})");
    EXPECT_EQ(kit::json::write(Value(Array{})), "[]");
}

TEST(JsonTest, WritesPlatformTypesAsJson) {
    const Value v(Dict{
        {"data", kit::Data{'h', 'e', 'l', 'l', 'o'}},
        {"empty", kit::Data{}},
        {"date", kit::Date(1'700'000'000.5)},
        {"image", std::shared_ptr<const kit::Image>()},
        {"error", kit::Error{"d", 1, "x"}},
        {"nan", std::nan("")},
        {"inf", HUGE_VAL},
    });
    // Data becomes base64 text, and empty Data becomes an empty string. A Date becomes its seconds
    // since 1970. An image, an error, NaN and infinity become null while their keys stay.
    const Value back = kit::json::parse(kit::json::write(v));
    EXPECT_EQ(back["data"], Value("aGVsbG8="));
    EXPECT_EQ(back["empty"], Value(""));
    EXPECT_EQ(back["date"], Value(1'700'000'000.5));
    for (const char* key : {"image", "error", "nan", "inf"}) {
        EXPECT_TRUE(back.asDict()->contains(key)) << key;
        EXPECT_TRUE(back[key].isNull()) << key;
    }
}

TEST(JsonTest, Base64CoversEveryPaddingAndLongData) {
    EXPECT_EQ(kit::json::write(Value(Array{kit::Data{'f'}, kit::Data{'f', 'o'}, kit::Data{'f', 'o', 'o'}})),
              R"(["Zg==","Zm8=","Zm9v"])");

    // 24,578 bytes leave two bytes over a multiple of three, so the text ends in a single '='. The
    // byte formula keeps the pattern from repeating every 256 bytes.
    kit::Data big(3 * 4096 * 2 + 2);  // crosses the encoder's chunks
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    const std::string text = kit::json::parse(kit::json::write(Value(Array{big})))[0].stringValue();
    EXPECT_EQ(text, referenceBase64(big));
}

TEST(JsonTest, EscapesTextAndReplacesBytesThatAreNotUtf8) {
    EXPECT_EQ(kit::json::write(Value(Array{std::string("q\"\\\n\x01\0", 6)})), R"(["q\"\\\n\u0001\u0000"])");
    const std::string written = kit::json::write(Value(Array{"a\xff" "b"}));
    // The byte that is not UTF-8 is replaced by a valid sequence, so the written text parses
    // again.
    EXPECT_EQ(written, "[\"a\xef\xbf\xbd" "b\"]");
    EXPECT_TRUE(kit::json::parse(written).isArray());
}

TEST(JsonTest, RealsReadBackBitForBit) {
    // Comparing bits tells -0.0 from 0.0. The isReal check makes sure whole values such as 1.0 or
    // 1e16 are not written in a form that reads back as an integer.
    const std::vector<double> reals{0.1,    1.0 / 3,  -0.0,    1.0,     1e-300, 5e-324,
                                    1.7976931348623157e308, 123456789.123456789, 1e15, 1e16, 0.30000000000000004,
                                    -2.5e-7, 9007199254740993.0};
    for (double d : reals) {
        const Value back = kit::json::parse(kit::json::write(Value(Array{d})));
        ASSERT_TRUE(back[0].isReal()) << d;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back[0].doubleValue()), std::bit_cast<std::uint64_t>(d)) << d;
    }
}

TEST(JsonTest, WriteThenParseGivesTheSameValue) {
    const Value v(Dict{{"status", 1},
                       {"message", "成功"},
                       {"result", Array{Dict{{"id", "12"}, {"count", -4}, {"ratio", 0.75}, {"ok", false}},
                                        Array{}, Dict{}, Value()}}});
    EXPECT_EQ(kit::json::parse(kit::json::write(v)), v);
    // The second argument asks for pretty output, which must contain line breaks and still parse
    // to the same tree.
    const std::string pretty = kit::json::write(v, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    EXPECT_EQ(kit::json::parse(pretty), v);
}

}  // namespace
