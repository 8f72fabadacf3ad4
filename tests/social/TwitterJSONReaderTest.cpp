/*
 * Checks twitter_json::read, which parses a reply with one of two readers and tags every record it
 * yields with the request type it is given. The records reader makes each element of the top-level
 * array a record; the miscellaneous reader makes each innermost object one. A result holds the
 * records; an error for unreadable input, with the records completed before it; and a refusal when
 * the reply is a top-level object holding errors. Numbers, entities in strings, created_at times
 * and nesting depth are held to exact rules.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "social/TwitterJSONReader.h"

namespace {

using twitter_json::Reader;

TEST(TwitterJSONReaderTest, RecordsTakeTypedMembersDecodedTextsAndUnixTimes) {
    const auto result = twitter_json::read(
        R"([{"id": 9007199254740993, "ratio": 1.5, "e": 1e3, "ok": true, "gone": null,
             "text": "a &lt;b&gt; &amp;amp; &quot;c&quot; &apos;", "created_at": "Mon Dec 14 09:30:00 +0900 2026",
             "user": {"id": 7, "screen_name": "x"}},
            {"id": 2}])",
        Reader::Records, 12);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.records.size(), 2u);
    const auto& first = result.records[0];
    EXPECT_TRUE(first["id"].isInteger());
    // This id is beyond the integers a double holds exactly, so matching it shows that integers
    // are read without passing through floating point.
    EXPECT_EQ(first["id"].integerValue(), 9007199254740993);
    EXPECT_TRUE(first["ratio"].isReal());
    EXPECT_TRUE(first["e"].isInteger());  // no "." in its text
    EXPECT_EQ(first["e"].integerValue(), 1000);
    EXPECT_TRUE(first["ok"].isBool());
    // A null member stays in the record rather than being dropped.
    EXPECT_TRUE(first.asDict()->contains("gone"));
    // &lt;, &gt; and &quot; are decoded once, so &amp;amp; becomes &amp;, while &apos; is left as
    // written.
    EXPECT_EQ(first["text"].stringValue(), "a <b> &amp; \"c\" &apos;");
    // created_at becomes Unix seconds with its zone offset applied.
    EXPECT_EQ(first["created_at"].integerValue(), 1797208200);
    EXPECT_EQ(first["user"]["screen_name"].stringValue(), "x");
    // Every record, the second one included, carries the request type passed as the third
    // argument.
    EXPECT_EQ(first["source_api_request_type"].intValue(), 12);
    EXPECT_EQ(result.records[1]["source_api_request_type"].intValue(), 12);
}

TEST(TwitterJSONReaderTest, TheMiscellaneousReaderFlattensInnermostObjectsInClosingOrder) {
    const auto result = twitter_json::read(
        R"({"relationship": {"target": {"screen_name": "official", "following": false},
                              "source": {"screen_name": "me", "following": true, "ids": [1, 2]}}, "top": 1})",
        Reader::Miscellaneous, 19);
    ASSERT_FALSE(result.error);
    // The target object closes before the source, so it is the first record. The outer
    // relationship object holds objects, and "top" lies in no innermost object, so neither is a
    // record. The source keeps its ids array, because an array does not stop an object from being
    // innermost.
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[0]["screen_name"].stringValue(), "official");
    EXPECT_EQ(result.records[1]["screen_name"].stringValue(), "me");
    EXPECT_TRUE(result.records[1]["following"].boolValue());
    EXPECT_EQ(result.records[1]["ids"].count(), 2u);
    EXPECT_EQ(result.records[1]["source_api_request_type"].intValue(), 19);
}

TEST(TwitterJSONReaderTest, AReplyThatIsNotJSONGivesTheErrorAndTheRecordsBeforeIt) {
    // The second record is cut off inside a string, so only the first is returned alongside the
    // error.
    const auto result = twitter_json::read(R"([{"id": 1}, {"id": 2, "text": "cut)", Reader::Records, 5);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->domain, twitter_json::kErrorDomain);
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0]["id"].intValue(), 1);
    EXPECT_TRUE(twitter_json::read("", Reader::Records, 5).error);
}

TEST(TwitterJSONReaderTest, NumbersReadExactlyOrTheReplyIsRefused) {
    struct Case {
        const char* text;
        std::optional<kit::Value> value;  // none: refused
    };
    // A number without '.' must come to a whole value in the 64-bit range, whatever its exponent:
    // 100e-2 gives 1, while 1e-3 and 1e19 are refused. A number with '.' is a real. A whole one is
    // refused when a double cannot hold it exactly, so ...992.0 is kept and ...993.0 refused,
    // while 0.1 keeps the nearest double. An exponent must itself fit 64 bits, even on a zero.
    const Case cases[] = {
        {"1e3", kit::Value(1000)},
        {"-2E2", kit::Value(-200)},
        {"9223372036854775807", kit::Value(9223372036854775807LL)},
        {"-9223372036854775808", kit::Value(static_cast<long long>(-9223372036854775807LL - 1))},
        {"2.5e1", kit::Value(25.0)},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1e19", std::nullopt},
        {"1e-3", std::nullopt},
        {"1e400", std::nullopt},
        {"1.0e400", std::nullopt},
        // Whole numbers are read exactly however they are written, or refused.
        {"9007199254740993e0", kit::Value(9007199254740993LL)},
        {"90071992547409930e-1", kit::Value(9007199254740993LL)},
        {"100e-2", kit::Value(1)},
        {"-0e5", kit::Value(0)},
        {"1e-400", std::nullopt},
        {"9007199254740993.0", std::nullopt},
        {"9007199254740993.000e0", std::nullopt},
        {"9223372036854775807.0", std::nullopt},
        {"1.0e30", std::nullopt},
        {"9007199254740992.0", kit::Value(9007199254740992.0)},
        {"12345.0", kit::Value(12345.0)},
        {"1.5e1", kit::Value(15.0)},
        {"0.1", kit::Value(0.1)},
        {"9007199254740993.5", kit::Value(9007199254740993.5)},
        // Exponents at and past what 64 bits hold, however many zeros lead them: the arithmetic on
        // them stays in range and an exponent that cannot be held is refused.
        {"12e00000000000000000000000000000000017", kit::Value(1200000000000000000LL)},
        {"1.5e0000000000000000000000000000001", kit::Value(15.0)},
        {"0e9223372036854775807", kit::Value(0)},
        {"11.1E00000000000000000000000009223372036854775807", std::nullopt},
        {"1e9223372036854775807", std::nullopt},
        {"10e9223372036854775807", std::nullopt},
        {"1.0e9223372036854775807", std::nullopt},
        {"1e9223372036854775808", std::nullopt},
        {"0e9223372036854775808", std::nullopt},
        {"1e-9223372036854775808", std::nullopt},
        {"1.55e-9223372036854775807", std::nullopt},
        {"0.0e-9223372036854775808", std::nullopt},
        {"1.0e-9223372036854775809", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each number is the only member of one record, read with request type 3.
        const auto result = twitter_json::read(std::string(R"([{"n": )") + c.text + "}]", Reader::Records, 3);
        if (!c.value) {
            EXPECT_TRUE(result.error);
            // A refused number fails the whole reply and leaves no records.
            EXPECT_TRUE(result.records.empty());
            continue;
        }
        ASSERT_FALSE(result.error);
        ASSERT_EQ(result.records.size(), 1u);
        EXPECT_EQ(result.records[0]["n"], *c.value);
        // The type is compared too, so 1000 read as a real would not pass.
        EXPECT_EQ(result.records[0]["n"].type(), c.value->type());
    }
}

TEST(TwitterJSONReaderTest, ATopLevelObjectWithErrorsIsARefusalWithItsFirstError) {
    // A top-level object with errors is a refusal for both readers. It keeps the first error's
    // code and message and leaves error unset.
    const char* refusal = R"({"errors":[{"code":161,"message":"You are unable to follow more people."},{"code":1}]})";
    for (const Reader reader : {Reader::Records, Reader::Miscellaneous}) {
        const auto result = twitter_json::read(refusal, reader, 17);
        EXPECT_FALSE(result.error);
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(*result.refusal,
                  (kit::Error{twitter_json::kRefusalDomain, 161, "You are unable to follow more people."}));
    }
    for (const char* body :
         {R"([{"errors":[{"code":1}]}])", R"({"user":{"errors":[]}})", R"({"id":1})", "[]", "null"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(twitter_json::read(body, Reader::Records, 17).refusal);
    }
}

TEST(TwitterJSONReaderTest, NestingPastTheDepthLimitIsRefusedByBothReaders) {
    const auto nested = [](std::size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    for (const Reader reader : {Reader::Records, Reader::Miscellaneous}) {
        // Exactly kMaxDepth levels are read; one level more is an error.
        EXPECT_FALSE(twitter_json::read(nested(twitter_json::kMaxDepth, '[', ']'), reader, 1).error);
        EXPECT_TRUE(twitter_json::read(nested(twitter_json::kMaxDepth + 1, '[', ']'), reader, 1).error);
        // Far deeper than a stack could take, objects and arrays alike.
        std::string deepObjects;
        for (int i = 0; i < 300000; ++i) deepObjects += "{\"a\":";
        // At 300000 levels, objects and arrays alike must give an error and no records with both
        // readers.
        const auto objects = twitter_json::read(deepObjects + "1" + std::string(300000, '}'), reader, 1);
        EXPECT_TRUE(objects.error);
        EXPECT_TRUE(objects.records.empty());
        EXPECT_TRUE(twitter_json::read(nested(300000, '[', ']'), reader, 1).error);
    }
}

}  // namespace
