#pragma once
// An absolute URL, parsed by the generic syntax (scheme ":" ["//" authority] path ["?" query]
// ["#" fragment]), so custom schemes parse as web addresses do: "tavelin://icon_detail?id=12" has
// host "icon_detail"; "mailto:a@b.c" has no host and the path "a@b.c". A text that is not a URL
// gives none: empty, no scheme, a space, a control or non-ASCII byte, a character that must be
// escaped, a malformed %-escape, a second '#', or a port that is not a number up to 65535.
// The URL keeps the text it was parsed from as its absoluteString(). Plain copyable value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class URL {
public:
    URL() = default;  // the empty URL: no scheme, absoluteString() ""
    static std::optional<URL> parse(std::string_view text);

    bool isEmpty() const { return string_.empty(); }
    const std::string& absoluteString() const { return string_; }
    const std::string& scheme() const { return scheme_; }  // as written
    const std::string& host() const { return host_; }      // "" without one; an IP literal unbracketed
    std::optional<int> port() const { return port_; }

    // The path with escapes decoded and without a trailing slash (except "/" itself).
    std::string path() const;
    // "/" first for an absolute path, then each non-empty segment, decoded.
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;  // "" for an empty path

    const std::string& query() const { return query_; }        // raw, without '?'; "" when none
    const std::string& fragment() const { return fragment_; }  // raw, without '#'; "" when none

    // `component` is plain text: characters that may not stand in a path are escaped ('/' is kept).
    URL appendingPathComponent(std::string_view component) const;

    bool operator==(const URL& other) const { return string_ == other.string_; }

private:
    std::string string_;
    std::string scheme_;
    std::optional<std::string> authority_;
    std::string host_;
    std::optional<int> port_;
    std::string rawPath_;
    std::string query_;
    std::string fragment_;
    bool hasQuery_ = false;
    bool hasFragment_ = false;
};

// Escapes every byte but the unreserved characters (letters, digits, "-._~") and those in `keep`
// as %XX, hex in upper case: percentEscape("ü") is "%C3%BC".
std::string percentEscape(std::string_view text, std::string_view keep = "");

// Decodes %XX escapes ('+' stays '+'). A '%' not followed by two hex digits, or a result that is
// not valid UTF-8, gives nullopt.
std::optional<std::string> percentUnescape(std::string_view text);
// The same, giving the bytes as they are (UTF-8 or not): "%FF" is the byte 0xFF.
std::optional<std::string> percentUnescapeBytes(std::string_view text);

// The name/value pairs of an application/x-www-form-urlencoded text (a query, a fragment, a
// form body), in their order, decoded to their exact bytes ('+' is a space; a part with a '%'
// not followed by two hex digits stays as written). Empty pieces between "&" are skipped.
std::vector<std::pair<std::string, std::string>> decodeFormPairs(std::string_view text);

// Whether the scheme is http or https, in any case.
bool hasWebScheme(const URL& url);
// A web address: one of those schemes with a host ("https:" and "https://" are none), the addresses
// a connection loads and the browser shows.
bool isWebURL(const URL& url);

}  // namespace kit
