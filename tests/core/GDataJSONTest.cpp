/*
 * Checks that gdataJSON writes a kit::Dict as compact JSON with keys sorted and nested values
 * inline, escaping only quote, backslash and the b, t, n, f, r controls, while slash, other
 * control bytes and non-ASCII text stay raw.
 */
#include "core/GDataJSON.h"

#include <gtest/gtest.h>

namespace {

TEST(GDataJSON, WritesCompactTextWithOnlySixEscapes) {
    const std::pair<kit::Dict, std::string> cases[] = {
        {{}, "{}"},
        {{{"target_icon_id", "12"}}, R"({"target_icon_id":"12"})"},
        {{{"q", "a\"b\\c/d"}}, R"({"q":"a\"b\\c/d"})"},
        {{{"q", "\b\t\n\f\r"}}, R"({"q":"\b\t\n\f\r"})"},
        {{{"q", std::string("\x01 é 日本")}}, "{\"q\":\"\x01 é 日本\"}"},
        {{{"n", 5}, {"r", 1.5}, {"t", true}, {"f", false}, {"z", nullptr}}, R"({"f":false,"n":5,"r":1.5,"t":true,"z":null})"},
        {{{"ids", kit::Array{"1", 2}}, {"d", kit::Dict{{"k", "v"}}}}, R"({"d":{"k":"v"},"ids":["1",2]})"},
    };
    // Whole strings are compared, so any added space or extra escape fails the case.
    for (const auto& [params, text] : cases) EXPECT_EQ(gdataJSON(params), text);
}

}  // namespace
