/*
 * Checks readFormReply, which splits an ampersand-separated reply into one key-value table or
 * returns nullopt. A key that appears twice after decoding rejects the whole reply, whatever the
 * values and however the name was spelled.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/FormReply.h"

namespace {

using kit::FormDecoding;
using kit::FormReply;

TEST(FormReplyTest, EachDecodingReadsItsPiecesIntoOneTable) {
    struct Case {
        const char* text;
        FormDecoding decoding;
        FormReply pairs;
    };
    // Escaped reading skips the empty piece between two ampersands, turns percent codes and plus
    // signs into their characters, and keeps bare "flag" with an empty value. Verbatim reading
    // keeps "1" from "1=2", leaves percent codes as they are, and drops bare "b".
    const Case cases[] = {
        {"oauth_token=a%2Bb&&screen_name=kai+tw&flag", FormDecoding::Escaped,
         {{"oauth_token", "a+b"}, {"screen_name", "kai tw"}, {"flag", ""}}},
        {"a=1=2&nick=%E5%B0%8F&b&e=", FormDecoding::Verbatim, {{"a", "1"}, {"nick", "%E5%B0%8F"}, {"e", ""}}},
        {"", FormDecoding::Escaped, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kit::readFormReply(c.text, c.decoding), c.pairs);
    }
}

TEST(FormReplyTest, AReplyThatNamesAKeyTwiceIsRefusedWhole) {
    struct Case {
        const char* text;
        FormDecoding decoding;
    };
    const Case cases[] = {
        {"oauth_token=at-kai&oauth_token_secret=s&screen_name=kai_tw&oauth_token=at-EVIL&oauth_token_secret=e"
         "&screen_name=evil",
         FormDecoding::Escaped},
        {"screen_name=kai_tw&screen_name=kai_tw", FormDecoding::Escaped},  // the same value twice too
        {"oauth_token=a&oauth%5Ftoken=b", FormDecoding::Escaped},         // the same name once decoded
        {"flag&flag=1", FormDecoding::Escaped},
        {"access_token=AT&expires_in=3600&access_token=EVIL", FormDecoding::Verbatim},
        {"a=1=2&a=3", FormDecoding::Verbatim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kit::readFormReply(c.text, c.decoding), std::nullopt);
    }
    // A piece the verbatim reading skips names nothing.
    EXPECT_EQ(kit::readFormReply("a&a=1", FormDecoding::Verbatim), (FormReply{{"a", "1"}}));
}

}  // namespace
