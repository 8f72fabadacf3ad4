/*
 * Feeds one reply body to a Twitter JSON reader with a fixed request type and checks what holds
 * for any input: an error only from the reader's own domain, and each record a dictionary stamped
 * with that type and nested no deeper than the reader's limit. depthOf walks with its own stack,
 * so a deeply nested record cannot exhaust the call stack.
 */
#include "TwitterReplyChecks.h"

#include "FuzzSupport.h"

namespace fuzz {

namespace {

// Any value serves, so long as each record is compared against the same value the reader was
// given.
constexpr int kRequestType = 12;

// Containers open at once in `value`, walked without recursion.
std::size_t depthOf(const kit::Value& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const kit::Value*, std::size_t>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        // The record itself counts as 0, so a dictionary holding an array of numbers gives 2.
        if (depth > deepest) deepest = depth;
        if (const auto* array = at->asArray())
            for (const auto& member : *array) open.emplace_back(&member, depth + 1);
        if (const auto* dict = at->asDict())
            for (const auto& [key, member] : *dict) open.emplace_back(&member, depth + 1);
    }
    return deepest;
}

}  // namespace

void checkTwitterReply(std::string_view body, twitter_json::Reader reader) {
    const auto result = twitter_json::read(body, reader, kRequestType);
    FUZZ_CHECK(!result.error || result.error->domain == twitter_json::kErrorDomain);
    for (const kit::Value& record : result.records) {
        FUZZ_CHECK(record.isDict());
        FUZZ_CHECK(record["source_api_request_type"] == kit::Value(kRequestType));
        FUZZ_CHECK(depthOf(record) <= twitter_json::kMaxDepth);
        if (reader == twitter_json::Reader::Miscellaneous)
            for (const auto& [key, member] : *record.asDict()) FUZZ_CHECK(!member.isDict());
    }
    // A record's members cannot be more than the bytes that wrote them.
    FUZZ_CHECK(result.records.size() <= body.size());
}

}  // namespace fuzz
