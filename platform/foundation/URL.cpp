/*
 * Parses URL text into scheme, optional authority (userinfo, host, port), raw path, query and
 * fragment, and keeps the original text as the URL's string. parse refuses text that has
 * characters outside the URL set, a '%' without two hex digits, or brackets anywhere but around an
 * IP-literal host. Path accessors decode escapes from the stored raw path when called.
 * appendingPathComponent escapes the new component and rebuilds the string from the parts. The
 * free functions percent-escape and unescape text, split form-encoded pairs and test for http or
 * https URLs.
 */
#include "foundation/URL.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "foundation/AsciiCase.h"
#include "foundation/UTF8.h"

namespace kit {
namespace {

constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Characters that may stand unescaped somewhere in a URL ('[' and ']' only around an IP literal).
constexpr auto kURLCharacters = [] {
    std::array<bool, 256> table{};
    // The table is indexed by byte value; every byte of 128 or more is not unreserved, so any
    // non-ASCII byte makes parse fail.
    for (int c = 0; c < 256; ++c) table[c] = isUnreserved(static_cast<char>(c));
    for (char c : std::string_view(":/?#[]@!$&'()*+,;=%")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isURLCharacter(char c) { return kURLCharacters[static_cast<unsigned char>(c)]; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Any other character also lands here, so callers check isHex first.
    return c - 'A' + 10;
}

bool hasBrackets(std::string_view part) { return part.find_first_of("[]") != std::string_view::npos; }

// Every '%' followed by two hex digits.
bool hasWellFormedEscapes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a%4" fails at i = 1, since 1 + 2 reaches the size 3; "%41" passes, and so does text
        // with no '%'.
        if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])))
            return false;
    }
    return true;
}

// Decodes escapes already known to be well formed.
std::string decodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The check is repeated here, so a '%' without two hex digits is copied unchanged rather
        // than read past the end.
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            // "%2F" gives 2 * 16 + 15 = 47, a '/'.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<int> parsePort(std::string_view text) {
    // At most five digits, so from_chars cannot overflow; "08080" gives 8080, while "65536" passes
    // here and fails the range check below.
    if (text.size() > 5 || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port > 65535) return std::nullopt;
    return port;
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
    if (text.empty() || !hasWellFormedEscapes(text)) return std::nullopt;
    for (char c : text) {
        if (!isURLCharacter(c)) return std::nullopt;
    }

    URL url;
    const std::size_t colon = text.find(':');
    // The scheme needs a leading letter and at least one character before the first ':'.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (char c : text.substr(0, colon)) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    url.scheme_ = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    // The fragment is split off first, so "a:b#c?d" has fragment "c?d" and no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        const std::string_view fragment = rest.substr(hash + 1);
        if (fragment.find('#') != std::string_view::npos || hasBrackets(fragment)) return std::nullopt;
        url.fragment_ = std::string(fragment);
        url.hasFragment_ = true;
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        const std::string_view query = rest.substr(question + 1);
        if (hasBrackets(query)) return std::nullopt;
        url.query_ = std::string(query);
        url.hasQuery_ = true;
        rest = rest.substr(0, question);
    }

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view authority = rest.substr(0, slash);
        // The authority runs to the first '/' after "//"; the path keeps that slash.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);

        std::string_view hostPort = authority;
        // The last '@' ends the userinfo, so an '@' inside the userinfo stays part of it.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            if (hasBrackets(authority.substr(0, at))) return std::nullopt;
            hostPort = authority.substr(at + 1);
        }
        std::string_view portText;
        if (hostPort.starts_with('[')) {
            const std::size_t close = hostPort.find(']');
            // "[]" is refused, and the literal may hold only hex digits, ':' and '.'.
            if (close == std::string_view::npos || close == 1) return std::nullopt;
            const std::string_view literal = hostPort.substr(1, close - 1);
            for (char c : literal) {
                if (!isHex(c) && c != ':' && c != '.') return std::nullopt;
            }
            url.host_ = std::string(literal);
            const std::string_view after = hostPort.substr(close + 1);
            // After ']' only ":port" may follow: "[::1]:8080" gives host "::1" and port 8080.
            if (!after.empty() && !after.starts_with(':')) return std::nullopt;
            if (!after.empty()) portText = after.substr(1);
        } else {
            // The first ':' splits host from port: "h:80" gives host "h" and port 80, while "h:"
            // gives host "h" and no port.
            const std::size_t portColon = hostPort.find(':');
            const std::string_view host = hostPort.substr(0, portColon);
            if (hasBrackets(host)) return std::nullopt;
            url.host_ = std::string(host);
            if (portColon != std::string_view::npos) portText = hostPort.substr(portColon + 1);
        }
        if (!portText.empty()) {
            url.port_ = parsePort(portText);
            if (!url.port_) return std::nullopt;
        }
        url.authority_ = std::string(authority);
    }
    if (hasBrackets(rest)) return std::nullopt;
    url.rawPath_ = std::string(rest);
    url.string_ = std::string(text);
    return url;
}

std::string URL::path() const {
    std::string_view raw = rawPath_;
    // One trailing slash is dropped unless the path is just "/": "/a/b/" gives "/a/b".
    if (raw.size() > 1 && raw.ends_with('/')) raw.remove_suffix(1);
    return decodeEscapes(raw);
}

std::vector<std::string> URL::pathComponents() const {
    std::vector<std::string> components;
    std::string_view raw = rawPath_;
    // "/a//b%20c" gives "/", "a" and "b c"; empty segments are skipped.
    if (raw.starts_with('/')) components.emplace_back("/");
    while (!raw.empty()) {
        const std::size_t slash = raw.find('/');
        const std::string_view segment = raw.substr(0, slash);
        if (!segment.empty()) components.push_back(decodeEscapes(segment));
        raw = slash == std::string_view::npos ? std::string_view() : raw.substr(slash + 1);
    }
    return components;
}

std::string URL::lastPathComponent() const {
    auto components = pathComponents();
    // An empty path gives an empty text; the path "/" gives "/".
    return components.empty() ? std::string() : std::move(components.back());
}

URL URL::appendingPathComponent(std::string_view component) const {
    URL url = *this;
    if (!url.rawPath_.ends_with('/') && (!url.rawPath_.empty() || url.authority_)) url.rawPath_ += '/';
    // A '/' in the component is kept, so one call may add several segments.
    url.rawPath_ += percentEscape(component, "/!$&'()*+,;=:@");
    // Without an authority the path may not begin with "//": it would read back as an authority.
    if (!url.authority_ && url.rawPath_.starts_with("//")) url.rawPath_.replace(1, 1, "%2F");
    // The string is rebuilt from the stored parts, so authority, query and fragment keep their
    // text as parsed.
    url.string_ = url.scheme_ + ':';
    if (url.authority_) url.string_ += "//" + *url.authority_;
    url.string_ += url.rawPath_;
    if (url.hasQuery_) url.string_ += '?' + url.query_;
    if (url.hasFragment_) url.string_ += '#' + url.fragment_;
    return url;
}

std::string percentEscape(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isUnreserved(c) || keep.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            // A space becomes "%20"; the bytes C3 A9 become "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> percentUnescape(std::string_view text) {
    auto out = percentUnescapeBytes(text);
    // Unlike percentUnescapeBytes, the decoded bytes must also pass utf8::isValid.
    if (!out || !utf8::isValid(*out)) return std::nullopt;
    return out;
}

std::optional<std::string> percentUnescapeBytes(std::string_view text) {
    if (!hasWellFormedEscapes(text)) return std::nullopt;
    return decodeEscapes(text);
}

std::vector<std::pair<std::string, std::string>> decodeFormPairs(std::string_view text) {
    const auto component = [](std::string_view part) {
        std::string spaced(part);
        std::replace(spaced.begin(), spaced.end(), '+', ' ');
        // '+' turns into a space before unescaping, so "%2B" still decodes to '+'; a part with a
        // malformed escape is kept undecoded, spaces included.
        return percentUnescapeBytes(spaced).value_or(spaced);
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        // With no '&' left, find returns npos and the pair runs to the end.
        const auto end = std::min(text.find('&'), text.size());
        const auto pair = text.substr(0, end);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // "a=1&&b" gives ("a", "1") and ("b", ""); empty pieces between '&'s add nothing.
            pairs.emplace_back(component(pair.substr(0, eq)), eq == std::string_view::npos ? "" : component(pair.substr(eq + 1)));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pairs;
}

bool hasWebScheme(const URL& url) {
    const std::string scheme = asciiLowercase(url.scheme());
    // The scheme is compared case-insensitively, so "HTTPS" counts.
    return scheme == "http" || scheme == "https";
}

// A web scheme is not enough: "http:/x" has no host and fails.
bool isWebURL(const URL& url) { return hasWebScheme(url) && !url.host().empty(); }

}  // namespace kit
