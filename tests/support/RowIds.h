#pragma once
// Entries of a reply array whose ids are anything but exact, and the rows a list must make of them.
// Entry i is {"<id key>": kRowIds[i], "name": "row i", ...more}; one more entry has no id at all.
// Only "007", "+7", 7, 7 and 5 are record ids: a list shows two rows, 7 as its first entry "007"
// gives it ("row 6") and 5 ("row 13").
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace rowids {

inline constexpr std::string_view kRowIds[] = {
    R"("x")", R"("0")", "-1", "1.5", "1e3", R"(" 7")", R"("007")", "9223372036854775808", "null", "true",
    R"("+7")", "7", "7", "5"};
inline constexpr std::size_t kEntries = std::size(kRowIds) + 1;

inline constexpr long long kFirstId = 7;
inline constexpr std::string_view kFirstName = "row 6";
inline constexpr long long kSecondId = 5;
inline constexpr std::string_view kSecondName = "row 13";

// The entries as a JSON array; `more` is JSON members added to each entry (without a leading comma).
inline std::string entries(std::string_view idKey = "id", std::string_view more = {}) {
    const auto tail = [&] { return more.empty() ? std::string("}") : "," + std::string(more) + "}"; };
    std::string json = "[";
    for (std::size_t i = 0; i < std::size(kRowIds); ++i)
        json += "{\"" + std::string(idKey) + "\":" + std::string(kRowIds[i]) + ",\"name\":\"row " + std::to_string(i) +
                "\"" + tail() + ",";
    json += "{\"name\":\"no id\"" + tail() + "]";
    return json;
}

}  // namespace rowids
