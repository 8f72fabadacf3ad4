/*
 * Checks KeyedArchive, which turns a kit::Value into bytes framed by a five-byte magic-and-version
 * header and a four-byte CRC-32 trailer, and reads such bytes back into an optional Value. Round
 * trips are compared bit for bit. archive returns empty bytes for images, errors and nesting past
 * 512 levels. The reader must reject foreign headers, truncation, bit flips and trailing bytes.
 * seal rebuilds a valid frame around edited or hand-written bodies, so random damage and hostile
 * lengths, counts, varints and key orders reach the decoder, which must refuse them without
 * crashing.
 */
#include "foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using kit::Array;
using kit::Data;
using kit::Dict;
using kit::Value;
namespace archive = kit::KeyedArchive;

constexpr std::size_t kHeader = 5;  // magic and version
constexpr std::size_t kCrc = 4;

std::uint32_t bitwiseCrc32(const std::uint8_t* bytes, std::size_t size) {
    // This is the standard reflected CRC-32. It starts from all ones, folds in each byte, shifts
    // eight times, and XORs the polynomial whenever the low bit was set. 0u - (c & 1) is either
    // all ones or zero, which picks the polynomial without a branch.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// An archive of hand-made body bytes with a valid header and checksum, to reach the decoder.
Data seal(const Data& body, std::uint8_t version = 1) {
    Data bytes{'T', 'V', 'K', 'A', version};
    bytes.insert(bytes.end(), body.begin(), body.end());
    const std::uint32_t crc = bitwiseCrc32(bytes.data(), bytes.size());
    // The checksum covers header and body and is appended low byte first.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

// Strips the header and the checksum, leaving only the encoded value.
Data bodyOf(const Data& archived) { return Data(archived.begin() + kHeader, archived.end() - kCrc); }

Value nestedArrays(int depth) {
    Value v(Array{});
    // The loop wraps depth - 1 times, so nestedArrays(1) is [] and nestedArrays(512) has 512
    // levels.
    for (int i = 1; i < depth; ++i) v = Value(Array{std::move(v)});
    return v;
}

Value sample() {
    Data bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    // Holds one value of most kinds, all 256 byte values, Japanese text and an empty key.
    return Value(Dict{
        {"status", 1},
        {"id", "1"},
        {"ratio", 0.1},
        {"when", kit::Date(1'700'000'000.125)},
        {"blob", bytes},
        {"flags", Array{true, false, Value()}},
        {"items", Array{Dict{{"name", "日本語"}, {"count", -42}}, Dict{}, Array{}}},
        {"", "empty key"},
    });
}

// Both values hold the same types and contents, reals and dates compared bit for bit.
void expectIdentical(const Value& a, const Value& b) {
    // Types are compared first, so the per-type accessors below read the kind they expect.
    ASSERT_EQ(a.type(), b.type());
    switch (a.type()) {
    case Value::Type::Real:
        // Bits are compared instead of using ==, so -0.0 differs from 0.0 and a NaN with a payload
        // equals itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.doubleValue()), std::bit_cast<std::uint64_t>(b.doubleValue()));
        break;
    case Value::Type::Date:
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.asDate()->timeIntervalSince1970()),
                  std::bit_cast<std::uint64_t>(b.asDate()->timeIntervalSince1970()));
        break;
    case Value::Type::Array:
        ASSERT_EQ(a.count(), b.count());
        for (std::size_t i = 0; i < a.count(); ++i) expectIdentical(a[i], b[i]);
        break;
    case Value::Type::Dict:
        // Key lists are compared first, so b[key] is never asked for a key that b lacks.
        ASSERT_EQ(a.asDict()->keys(), b.asDict()->keys());
        for (const auto& [key, member] : *a.asDict()) expectIdentical(member, b[key]);
        break;
    default: EXPECT_EQ(a, b);
    }
}

TEST(KeyedArchiveTest, RoundTripsEveryTypeExactly) {
    // Covers the integer limits, signed zero, the smallest subnormal, both infinities, a NaN with
    // a payload, text holding a NUL, data, dates including distantPast, empty and nested
    // containers, and the deepest nesting accepted.
    const std::vector<Value> values{
        Value(),
        true,
        false,
        0,
        1,
        -1,
        Value(std::numeric_limits<std::int64_t>::max()),
        Value(std::numeric_limits<std::int64_t>::min()),
        1.5,
        -0.0,
        0.1,
        5e-324,
        std::numeric_limits<double>::max(),
        HUGE_VAL,
        -HUGE_VAL,
        std::nan("0x5"),
        "",
        "1",
        std::string("nul\0inside", 10),
        "日本語 \xf0\x9f\x98\x80",
        Data{},
        Data{0, 1, 2, 0xff},
        kit::Date(0),
        kit::Date(1'700'000'000.123456),
        kit::Date::distantPast(),
        Array{},
        Dict{},
        Array{Value(Array{Value(Array{})})},
        Dict{{"a", Dict{{"b", Dict{}}}}},
        sample(),
        nestedArrays(512),
    };
    for (const Value& v : values) {
        const Data bytes = archive::archive(v);
        // Empty bytes mean archive refused the value, so a round trip would be pointless after it.
        ASSERT_FALSE(bytes.empty()) << v.stringValue();
        const auto back = archive::unarchive(bytes);
        ASSERT_TRUE(back.has_value()) << v.stringValue();
        expectIdentical(*back, v);
    }
}

TEST(KeyedArchiveTest, KeepsTextAndNumbersApart) {
    const auto text = archive::unarchive(archive::archive(Value("1")));
    const auto integer = archive::unarchive(archive::archive(Value(1)));
    const auto real = archive::unarchive(archive::archive(Value(1.0)));
    const auto flag = archive::unarchive(archive::archive(Value(true)));
    ASSERT_TRUE(text && integer && real && flag);
    EXPECT_TRUE(text->isString());
    EXPECT_TRUE(integer->isInteger());
    EXPECT_TRUE(real->isReal());
    EXPECT_TRUE(flag->isBool());
}

TEST(KeyedArchiveTest, SameValueGivesSameBytes) {
    const Value a(Dict{{"x", 1}, {"y", Array{"a"}}});
    const Value b(Dict{{"y", Array{"a"}}, {"x", 1}});
    // The bytes do not depend on the order in which the members were given.
    EXPECT_EQ(archive::archive(a), archive::archive(b));
}

TEST(KeyedArchiveTest, RefusesImagesErrorsAndExcessiveNesting) {
    const Value image(std::shared_ptr<const kit::Image>{});
    const Value error(kit::Error{"d", 1, "x"});
    for (const Value& v : {image, error, Value(Array{1, image}), Value(Dict{{"a", Dict{{"b", error}}}}),
                           nestedArrays(513)}) {
        // A refused member anywhere in the tree, or a 513th level, makes the whole value refused.
        EXPECT_TRUE(archive::archive(v).empty());
    }
}

TEST(KeyedArchiveTest, RejectsForeignAndDamagedHeaders) {
    const Data good = archive::archive(sample());
    Data wrongMagic = good;
    wrongMagic[0] = 'X';
    Data wrongVersion = good;
    wrongVersion[4] = 2;
    Data trailing = good;
    trailing.push_back(0);
    // The list includes the bare magic, other formats' headers, a trailing zero byte, and version
    // 2 under a valid checksum. The last shows that the version is checked on its own and not only
    // through the CRC.
    const std::vector<Data> bad{
        {}, {'T', 'V', 'K', 'A'}, kit::dataFromString("bplist00"), kit::dataFromString("{\"a\":1}"),
        wrongMagic, wrongVersion, trailing, seal(bodyOf(good), 2),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(archive::unarchive(bad[i]).has_value()) << i;
    // seal with version 1 around the real body is accepted, which shows it frames the body exactly
    // as the archiver does.
    EXPECT_TRUE(archive::unarchive(seal(bodyOf(good))).has_value());
}

TEST(KeyedArchiveTest, EveryTruncationIsRejected) {
    const Data good = archive::archive(sample());
    // n never reaches the full size, so every prefix loses at least part of the checksum.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(archive::unarchive(Data(good.begin(), good.begin() + n)).has_value()) << n;
}

TEST(KeyedArchiveTest, EveryBitFlipIsDetected) {
    const Data good = archive::archive(sample());
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Data damaged = good;
            // Flips land in the header, the body and the checksum alike.
            damaged[i] ^= static_cast<std::uint8_t>(1u << bit);
            EXPECT_FALSE(archive::unarchive(damaged).has_value()) << i << ":" << bit;
        }
    }
}

// Damage behind a valid checksum reaches the decoder itself: it must answer, never crash.
TEST(KeyedArchiveTest, DecoderSurvivesRandomDamageBehindAValidChecksum) {
    const Data good = archive::archive(sample());
    // A fixed seed makes every run try the same damage.
    std::mt19937 random(20240611);
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        Data body = bodyOf(good);
        // Each round makes one to four edits: overwrite a byte, delete one, insert one, or cut the
        // body short. Editing stops once the body is empty.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !body.empty(); ++e) {
            const std::size_t at = random() % body.size();
            switch (random() % 4) {
            case 0: body[at] = static_cast<std::uint8_t>(random()); break;
            case 1: body.erase(body.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 2: body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
            default: body.resize(at); break;
            }
        }
        // Each damaged body gets a fresh valid checksum, so only the decoder can refuse it.
        if (archive::unarchive(seal(body))) ++decoded;
    }
    EXPECT_LT(decoded, 3000);  // most damage is caught by the structure alone
}

TEST(KeyedArchiveTest, DecoderRejectsHostileBodies) {
    // Each body carries one fault: a length or count larger than the bytes left, a varint too long
    // or too large, a truncated fixed-size value, keys out of order or repeated, a key without its
    // value, bytes after the first value, or a million nested arrays.
    const std::vector<std::pair<const char*, Data>> bodies{
        {"empty body", {}},
        {"unknown tag", {0x7F}},
        {"huge text length", {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
        {"text longer than what remains", {5, 10, 'a', 'b'}},
        {"huge data length", {6, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"huge array count", {8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}},
        {"array count beyond its members", {8, 3, 0, 0}},
        {"huge dictionary count", {9, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
        {"varint of eleven bytes", {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"varint past 64 bits", {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}},
        {"truncated varint", {3, 0x80}},
        {"truncated real", {4, 0, 0, 0}},
        {"truncated date", {7, 1}},
        {"dictionary keys out of order", {9, 2, 1, 'b', 0, 1, 'a', 0}},
        {"repeated dictionary key", {9, 2, 1, 'a', 0, 1, 'a', 0}},
        {"dictionary without its value", {9, 1, 1, 'a'}},
        {"two values", {0, 0}},
        {"a million nested arrays", [] {
             Data d;
             for (int i = 0; i < 1'000'000; ++i) d.insert(d.end(), {8, 1});
             d.push_back(0);
             return d;
         }()},
    };
    for (const auto& [label, body] : bodies) EXPECT_FALSE(archive::unarchive(seal(body)).has_value()) << label;

    // The same shapes made well are accepted, so the cases above fail for the reason named.
    EXPECT_EQ(archive::unarchive(seal({9, 2, 1, 'a', 0, 1, 'b', 0})), Value(Dict{{"a", Value()}, {"b", Value()}}));
    EXPECT_EQ(archive::unarchive(seal({8, 3, 0, 1, 2})), Value(Array{Value(), false, true}));
    EXPECT_EQ(archive::unarchive(seal({5, 2, 'h', 'i'})), Value("hi"));
    // A ten-byte varint is accepted here, so the varints rejected above fail for their excess
    // length or overflow and not for length alone.
    EXPECT_EQ(archive::unarchive(seal({3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})),
              Value(std::numeric_limits<std::int64_t>::min()));
}

}  // namespace
