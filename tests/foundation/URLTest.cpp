/*
 * Checks the URL parser against tables of accepted and rejected texts, then the helpers around it:
 * appending path components, percent escaping and unescaping, form-pair decoding and the
 * web-address check. Each accepted text must come back unchanged from absoluteString, while
 * accessors such as path return decoded parts. Appended URLs are parsed again and compared, which
 * ties appendingPathComponent to parse.
 */
#include "foundation/URL.h"

#include <gtest/gtest.h>

#include "foundation/AsciiCase.h"

namespace {

using kit::URL;

// One expected parse. port is empty when the text gives no port. components holds a leading "/"
// entry for a rooted path, then each non-empty segment.
struct ParseCase {
    const char* text;
    const char* scheme;
    const char* host;
    std::optional<int> port;
    const char* path;
    std::vector<std::string> components;
    const char* query;
    const char* fragment;
};

TEST(URLTest, ParsesWebAndCustomSchemes) {
    // Cases include an empty path with no components and a trailing slash dropped from path. A
    // doubled slash yields no empty component, and a custom scheme's first word reads as host. In
    // mailto and tel the whole rest is the path, and a bracketed IPv6 host comes back without
    // brackets. User info is skipped, %20 is decoded in path, an empty port and empty query read
    // as absent, and a ? inside the query stays as text.
    const ParseCase cases[] = {
        {"http://example.com/a/b?x=1&y=2#top",
         "http",
         "example.com",
         {},
         "/a/b",
         {"/", "a", "b"},
         "x=1&y=2",
         "top"},
        {"https://127.0.0.1:8443/", "https", "127.0.0.1", 8443, "/", {"/"}, "", ""},
        {"http://example.com", "http", "example.com", {}, "", {}, "", ""},
        {"http://example.com/dir/", "http", "example.com", {}, "/dir", {"/", "dir"}, "", ""},
        {"http://h/a//b", "http", "h", {}, "/a//b", {"/", "a", "b"}, "", ""},
        {"tavelin://icon_detail?id=12", "tavelin", "icon_detail", {}, "", {}, "id=12", ""},
        {"fb123://authorize#access_token=AbC%2B1&expires_in=0",
         "fb123",
         "authorize",
         {},
         "",
         {},
         "",
         "access_token=AbC%2B1&expires_in=0"},
        {"mailto:a@b.c", "mailto", "", {}, "a@b.c", {"a@b.c"}, "", ""},
        {"tel:0312345678", "tel", "", {}, "0312345678", {"0312345678"}, "", ""},
        {"http://[::1]:8080/x", "http", "::1", 8080, "/x", {"/", "x"}, "", ""},
        {"http://user:pw@host.example:80/p%20q/r.png",
         "http",
         "host.example",
         80,
         "/p q/r.png",
         {"/", "p q", "r.png"},
         "",
         ""},
        {"HTTP://Example.COM/", "HTTP", "Example.COM", {}, "/", {"/"}, "", ""},
        {"http://h:/x?", "http", "h", {}, "/x", {"/", "x"}, "", ""},
        {"http://h/search?q=a/b?c", "http", "h", {}, "/search", {"/", "search"}, "q=a/b?c", ""},
        {"file:///tmp/a.txt", "file", "", {}, "/tmp/a.txt", {"/", "tmp", "a.txt"}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = URL::parse(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->pathComponents(), c.components);
        // lastPathComponent is the final entry of pathComponents: "/" for a bare root path and
        // empty when there are no components.
        EXPECT_EQ(url->lastPathComponent(), c.components.empty() ? "" : c.components.back());
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
    }
}

TEST(URLTest, RejectsTextThatIsNotAURL) {
    const char* cases[] = {
        "",
        "example.com/path",  // no scheme
        "/relative/path",
        "://host/",
        "1http://host/",  // a scheme starts with a letter
        "ht tp://host/",
        "http://host/a b",  // unescaped space
        "http://host/a\tb",
        "http://host/\n",
        "http://host/\x7f",
        "http://host/\xc3\xbc",  // unescaped UTF-8
        "http://host/<b>",
        "http://host/{x}",
        "http://host/\"q\"",
        "http://host/a|b",
        "http://host/a\\b",
        "http://host:99999/",  // port out of range
        "http://host:8x/",
        "http://host:-1/",
        "http://host:+80/",
        "http://host/%zz",
        "http://host/%4",
        "http://host/100%",
        "http://host/#a#b",
        "http://[::1/",
        "http://[]/",
        "http://[::1]x/",
        "http://host/[x]",
        "http://host/?a[]=1",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(URL::parse(text).has_value()) << "'" << text << "'";
    }
}

TEST(URLTest, EmptyURLHasNothing) {
    // A default-constructed URL is the empty one, and its accessors return empty text.
    URL url;
    EXPECT_TRUE(url.isEmpty());
    EXPECT_EQ(url.absoluteString(), "");
    EXPECT_EQ(url.scheme(), "");
    EXPECT_TRUE(url.pathComponents().empty());
}

TEST(URLTest, AppendingPathComponentEscapesAndKeepsQueryAndFragment) {
    // Appending puts one slash between base path and component, whatever the base ends with. It
    // escapes ? # and non-ASCII bytes but keeps /, and leaves query and fragment after the new
    // path. On mailto: a leading // becomes /%2F, so the result cannot be read as an authority.
    const struct {
        const char* base;
        const char* component;
        const char* expected;
    } cases[] = {
        {"http://h/api", "users", "http://h/api/users"},
        {"http://h/api/", "users", "http://h/api/users"},
        {"http://h", "a b", "http://h/a%20b"},
        {"http://h/a?x=1#f", "b/c.png", "http://h/a/b/c.png?x=1#f"},
        {"http://h/", "\xc3\xbc?#", "http://h/%C3%BC%3F%23"},
        {"mailto:", "x", "mailto:x"},
        {"mailto:", "//h/p", "mailto:/%2Fh/p"},  // not an authority
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        auto url = URL::parse(c.base)->appendingPathComponent(c.component);
        EXPECT_EQ(url.absoluteString(), c.expected);
        // The result must parse back to an equal URL with the same decoded path.
        auto reparsed = URL::parse(url.absoluteString());
        ASSERT_TRUE(reparsed.has_value());
        EXPECT_EQ(*reparsed, url);
        EXPECT_EQ(reparsed->path(), url.path());
    }
}

TEST(URLTest, PercentEscapeKeepsUnreservedAndListedCharacters) {
    // With no second argument only letters, digits and -._~ pass through, and the second argument
    // names more characters to keep. Every other byte becomes % plus two uppercase hex digits, NUL
    // and 0xFF included.
    EXPECT_EQ(kit::percentEscape("azAZ09-._~"), "azAZ09-._~");
    EXPECT_EQ(kit::percentEscape("a b&c=d+e/f"), "a%20b%26c%3Dd%2Be%2Ff");
    EXPECT_EQ(kit::percentEscape("\xc3\xbc"), "%C3%BC");
    EXPECT_EQ(kit::percentEscape(std::string_view("\0\xff", 2)), "%00%FF");
    EXPECT_EQ(kit::percentEscape("a/b c", "/"), "a/b%20c");
    EXPECT_EQ(kit::percentEscape(""), "");
}

TEST(URLTest, PercentUnescapeDecodesOrFails) {
    // Hex digits of either case decode and + stays a plus sign. Failure gives no value at all, not
    // partial text. Besides malformed escapes, some well-formed ones such as a lone %FF or %C3 are
    // refused.
    EXPECT_EQ(kit::percentUnescape("%C3%BC"), "\xc3\xbc");
    EXPECT_EQ(kit::percentUnescape("%e3%81%82"), "\xe3\x81\x82");
    EXPECT_EQ(kit::percentUnescape("a%20b+c"), "a b+c");
    EXPECT_EQ(kit::percentUnescape("plain"), "plain");
    EXPECT_EQ(kit::percentUnescape(""), "");
    const char* bad[] = {"%", "%2", "a%zz", "%G0", "%FF", "%C3", "%C0%AF", "%ED%A0%80", "%F4%90%80%80"};
    for (const char* text : bad) EXPECT_FALSE(kit::percentUnescape(text).has_value()) << text;

    const std::string original = "name=\xe3\x81\x82 & more/\xc3\xbc";
    EXPECT_EQ(kit::percentUnescape(kit::percentEscape(original)), original);
}

TEST(URLTest, FormPairsDecodeToTheirExactBytes) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Empty pieces between & are dropped, a piece with no = gets an empty value, and only the
    // first = splits. An escape that does not decode stays as written, while %FF gives its single
    // byte, unlike percentUnescape.
    const struct {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"a=1&b=x+y%20z", {{"a", "1"}, {"b", "x y z"}}},
        {"t=%FF&u=%25FF", {{"t", "\xFF"}, {"u", "%FF"}}},
        {"&&k&=v&", {{"k", ""}, {"", "v"}}},
        {"bad=%G1&half=%F", {{"bad", "%G1"}, {"half", "%F"}}},
        {"a=b=c", {{"a", "b=c"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::decodeFormPairs(c.text), c.pairs) << c.text;
}

// A web address is http or https whatever the case of its scheme, with a host; only the case of
// A-Z folds.
TEST(URLTest, AWebURLIsHttpOrHttpsInAnyCaseWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://a.test/", true},  {"HTTPS://a.test/", true},   {"Http://a.test", true},
        {"ftp://a.test/", false},  {"httpx://a.test/", false},  {"tavelin://x/icon_detail?id=1", false},
        {"tel:+15551234", false},  {"https-app://a.test", false}, {"https:", false},
        {"https://", false},       {"HTTPS://", false},          {"http:///path", false},
        {"https:a.test", false},   {"https://:443/", false},
    };
    for (const auto& [text, web] : cases) EXPECT_EQ(kit::isWebURL(*kit::URL::parse(text)), web) << text;
    // Only A-Z fold, so Ä and the dotted capital stay as they are.
    EXPECT_EQ(kit::asciiLowercase("HTTPS://Ä.Test/İ"), "https://Ä.test/İ");
}

}  // namespace
