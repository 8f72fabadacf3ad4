/*
 * Checks the static helpers of UVUtility: base64 encoding, the package cipher, uppercase MD5
 * digests, query-string splitting and a file cache kept in the sandbox caches folder. The
 * encoding, cipher, digest and query tests need no fixture. The cache tests use SandboxTest so
 * their files land in the sandbox.
 */
#include "core/UVUtility.h"

#include <gtest/gtest.h>

#include "foundation/Sandbox.h"
#include "support/SandboxFixture.h"

namespace {

// The cases cover every padding length: 1 byte gives two '=', 2 bytes give one, and a multiple of
// 3 gives none. The last case yields only '+' and '/', the two characters past the letters and
// digits.
TEST(UVUtilityBase64, EncodesTheStandardAlphabetWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(UVUtility::base64encode(kit::dataFromString(plain)), encoded) << plain;
}

// The expected outputs are fixed strings for this key. An empty text still encrypts to one padded
// 16-byte block, and base64 turns 16 bytes into 6 groups of 4 characters, which is 24.
TEST(UVUtilityCipher, MatchesTheServiceVectors) {
    const std::string key = "5e0c7a93d21b8f64a0c3e97b15d2f860";
    EXPECT_EQ(UVUtility::cryptPackage("{}", key), "j1rLv8AxxIoBJA/yMoWLtA==");
    EXPECT_EQ(UVUtility::cryptPackage(R"({"target_icon_id":"12"})", key),
              "G1EQ0Z8SpYQrDNIbfpgS7zyDPTg2LB/xaKsUQ1Fq2Hc=");
    // An empty text is one block of padding.
    EXPECT_EQ(UVUtility::cryptPackage("", key)->size(), 24u);
}

// The digest is written as hexadecimal with uppercase letters.
TEST(UVUtilityMD5, WritesUppercaseDigits) {
    EXPECT_EQ(UVUtility::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(UVUtility::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// A part without '=' such as "x" is skipped. "key=a=b" keeps only "a", percent escapes such as
// "%41" stay as written, and "empty=" gives an empty value. Any key seen twice, even with the same
// value, makes the whole result empty.
TEST(UVUtilityQuery, SplitsPairsWithoutDecodingAndRefusesARepeatedKey) {
    const std::pair<std::string, kit::Dict> cases[] = {
        {"id=12&x&key=a=b&name=%41&empty=", {{"id", "12"}, {"key", "a"}, {"name", "%41"}, {"empty", ""}}},
        {"", {}},
        {"id=12&icon_id=5&id=13", {}},  // which id the link means is no one's guess
        {"id=12&id=12", {}},
    };
    for (const auto& [query, pairs] : cases) EXPECT_EQ(UVUtility::URLQueryForDictionary(query), pairs) << query;
}

class UVUtilityCache : public support::SandboxTest {};

// The file name is a fixed prefix followed by the uppercase MD5 of the whole cache name, placed
// directly in the sandbox caches folder.
TEST_F(UVUtilityCache, NamesTheFileFromTheHashedCacheName) {
    const std::string name = "https://api.example/top/contents?locale_id=3";
    EXPECT_EQ(UVUtility::getCacheFileFullPath(name),
              kit::Sandbox::current().caches() / ("ulvex_cachecache_" + UVUtility::md5(name)));
}

// A name never saved gives no value. A second save under the same name replaces the first, and
// names do not share data.
TEST_F(UVUtilityCache, SavesReplacesAndLoads) {
    EXPECT_FALSE(UVUtility::loadCache("a").has_value());
    UVUtility::saveCache("a", kit::dataFromString("first"));
    UVUtility::saveCache("a", kit::dataFromString("second"));
    EXPECT_EQ(UVUtility::loadCache("a"), kit::dataFromString("second"));
    EXPECT_FALSE(UVUtility::loadCache("b").has_value());
}

}  // namespace
