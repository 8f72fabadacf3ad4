/*
 * Writes and reads XML property lists of kit::Value trees. propertyList wraps appendValue's
 * recursive, tab-indented output in a fixed head and tail. parsePropertyList hands the bytes to
 * Parser, which consumes a string_view front to back and fails the whole read at the first
 * unexpected token. Text is escaped on the way out by appendEscaped and unescaped on the way in by
 * entity, which turns numeric references back into UTF-8 through appendUtf8. The reader's depth
 * limit is the JSON reader's, so it accepts no deeper nesting than that reader.
 */
#include "core/PropertyList.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/Json.h"

namespace {


// Every written list opens with this declaration and doctype, which the reader skips as misc, and
// the element that openPlist takes.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kTail = "</plist>\n";
// The highest Unicode code point; a character reference above it is refused.
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Only &, <, > and control bytes are escaped; bytes from 0x80 up pass unchanged, so UTF-8 text
// stays intact.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (byte < 0x20) {
            out += "&#x";
            if (byte >= 0x10) out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            out += ';';
        } else {
            out += c;
        }
    }
}

// Encodes one code point as one to four UTF-8 bytes; example: 0xE9 gives C3 A9. Callers pass only
// code points up to kLastCodePoint outside the surrogates.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Appends `value` at `depth` tabs; false for a value a property list cannot hold.
bool appendValue(std::string& out, const kit::Value& value, int depth) {
    // Each level adds one tab, and dictionary keys sit one tab deeper than their dictionary's
    // tags.
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    switch (value.type()) {
        case kit::Value::Type::String:
            out += indent + "<string>";
            appendEscaped(out, *value.asString());
            out += "</string>\n";
            return true;
        case kit::Value::Type::Integer: out += indent + "<integer>" + value.stringValue() + "</integer>\n"; return true;
        case kit::Value::Type::Real: {
            char text[32];
            // to_chars with no format gives the shortest text that reads back to the same double;
            // a full buffer fails the whole write.
            const auto [end, error] = std::to_chars(text, text + sizeof text, value.doubleValue());
            if (error != std::errc()) return false;
            out += indent + "<real>" + std::string(text, end) + "</real>\n";
            return true;
        }
        case kit::Value::Type::Bool: out += indent + (value.boolValue() ? "<true/>\n" : "<false/>\n"); return true;
        case kit::Value::Type::Array:
            // Empty containers use the self-closing form, which the reader takes back as an empty
            // container.
            if (value.count() == 0) {
                out += indent + "<array/>\n";
                return true;
            }
            out += indent + "<array>\n";
            // A member that cannot be written fails the whole list, so propertyList returns no
            // partial output.
            for (const kit::Value& member : *value.asArray())
                if (!appendValue(out, member, depth + 1)) return false;
            out += indent + "</array>\n";
            return true;
        case kit::Value::Type::Dict:
            if (value.count() == 0) {
                out += indent + "<dict/>\n";
                return true;
            }
            out += indent + "<dict>\n";
            for (const auto& [key, member] : *value.asDict()) {
                out += indent + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                if (!appendValue(out, member, depth + 1)) return false;
            }
            out += indent + "</dict>\n";
            return true;
        // Any other type fails the write.
        default: return false;
    }
}

// Reads the document front to back; every step gives false (or none) on anything unexpected.
class Parser {
public:
    explicit Parser(std::string_view text) : in_(text) {}

    // An optional UTF-8 byte order mark, then misc, the plist element, one root value, misc, the
    // closing tag, misc and nothing more.
    std::optional<kit::Value> document() {
        skip("\xEF\xBB\xBF");
        if (!skipMisc() || !openPlist() || !skipMisc()) return std::nullopt;
        auto root = value(0);
        if (!root || !skipMisc() || !skip("</plist>") || !skipMisc() || !in_.empty()) return std::nullopt;
        return root;
    }

private:
    std::optional<kit::Value> value(int depth) {
        // Depth is 0 at the root and grows by one per container; reaching kit::json::kMaxDepth
        // fails the read instead of recursing further.
        if (depth >= kit::json::kMaxDepth) return std::nullopt;
        // Each skip matches one exact token, so a tag with attributes or inner spaces is unknown
        // and fails the read.
        if (skip("<array/>")) return kit::Value(kit::Array());
        if (skip("<dict/>")) return kit::Value(kit::Dict());
        if (skip("<true/>")) return kit::Value(true);
        if (skip("<false/>")) return kit::Value(false);
        if (skip("<array>")) {
            kit::Array members;
            for (;;) {
                if (!skipMisc()) return std::nullopt;
                // Misc is skipped before each member and before the closing tag, so comments may
                // sit between members.
                if (skip("</array>")) return kit::Value(std::move(members));
                auto member = value(depth + 1);
                if (!member) return std::nullopt;
                members.push_back(std::move(*member));
            }
        }
        if (skip("<dict>")) {
            kit::Dict members;
            for (;;) {
                if (!skipMisc()) return std::nullopt;
                if (skip("</dict>")) return kit::Value(std::move(members));
                auto key = text("key");
                // A repeated key fails the read; misc may come between a key and its value.
                if (!key || members.contains(*key) || !skipMisc()) return std::nullopt;
                auto member = value(depth + 1);
                if (!member) return std::nullopt;
                members.set(std::move(*key), std::move(*member));
            }
        }
        if (auto number = text("integer")) {
            std::int64_t integer = 0;
            // The whole text must be used and only a leading minus is allowed; example: "42"
            // reads, while " 42", "+42", "4x" and a value past 64 bits fail.
            const auto [last, error] = std::from_chars(number->data(), number->data() + number->size(), integer);
            if (number->empty() || error != std::errc() || last != number->data() + number->size()) return std::nullopt;
            return kit::Value(static_cast<long long>(integer));
        }
        if (auto number = text("real")) {
            double real = 0;
            // from_chars also reads "nan", "inf" and "-inf", which is how the writer's non-finite
            // reals come back.
            const auto [last, error] = std::from_chars(number->data(), number->data() + number->size(), real);
            if (number->empty() || error != std::errc() || last != number->data() + number->size()) return std::nullopt;
            return kit::Value(real);
        }
        // Nothing between the tags is trimmed, so a string keeps its white space exactly.
        if (auto string = text("string")) return kit::Value(std::move(*string));
        return std::nullopt;
    }

    bool skip(std::string_view token) {
        if (!in_.starts_with(token)) return false;
        in_.remove_prefix(token.size());
        return true;
    }

    bool skipPast(std::string_view end) {
        const std::size_t at = in_.find(end);
        if (at == std::string_view::npos) return false;
        in_.remove_prefix(at + end.size());
        return true;
    }

    // White space, comments, processing instructions and a document type declaration.
    bool skipMisc() {
        for (;;) {
            while (!in_.empty() && std::string_view(" \t\r\n").find(in_.front()) != std::string_view::npos)
                in_.remove_prefix(1);
            if (skip("<!--")) {
                // An unclosed comment or instruction fails the read instead of consuming the rest.
                if (!skipPast("-->")) return false;
            } else if (skip("<?")) {
                if (!skipPast("?>")) return false;
            } else if (skip("<!DOCTYPE")) {
                if (!skipPast(">")) return false;
            } else {
                return true;
            }
        }
    }

    // "<plist" with any attributes, then ">".
    bool openPlist() {
        if (!skip("<plist")) return false;
        // The name must end here: "<plistx>" is refused, while "<plist version="1.0">" passes.
        if (in_.empty() || (in_.front() != '>' && in_.front() != ' ' && in_.front() != '\t' && in_.front() != '\n'))
            return false;
        const std::size_t end = in_.find('>');
        // Attributes are skipped, not parsed, up to the first ">"; a "<" before it, or a
        // self-closing plist, is refused.
        if (end == std::string_view::npos || in_.substr(0, end).find('<') != std::string_view::npos ||
            (end > 0 && in_[end - 1] == '/'))
            return false;
        in_.remove_prefix(end + 1);
        return true;
    }

    // "<tag>" text "</tag>", or "<tag/>" for an empty text.
    std::optional<std::string> text(const std::string& tag) {
        if (skip("<" + tag + "/>")) return std::string();
        if (!skip("<" + tag + ">")) return std::nullopt;
        std::string text;
        // Text runs to the next "<", so a comment or CDATA section inside an element fails the
        // closing-tag check.
        while (!in_.empty() && in_.front() != '<') {
            if (in_.front() != '&') {
                text += in_.front();
                in_.remove_prefix(1);
            } else if (!entity(text)) {
                return std::nullopt;
            }
        }
        if (!skip("</" + tag + ">")) return std::nullopt;
        return text;
    }

    bool entity(std::string& out) {
        // The five predefined XML entities; any other name fails the read.
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [name, c] : kNamed) {
            if (skip(name)) {
                out += c;
                return true;
            }
        }
        // The hex form is tried first because "&#" is a prefix of "&#x".
        const bool hex = skip("&#x");
        if (!hex && !skip("&#")) return false;
        const std::size_t end = in_.find(';');
        // The digits must fill everything up to the first ";", and an empty number fails.
        if (end == std::string_view::npos || end == 0) return false;
        std::uint32_t cp = 0;
        const auto [last, error] = std::from_chars(in_.data(), in_.data() + end, cp, hex ? 16 : 10);
        // Code points past U+10FFFF and the surrogate range, which UTF-8 cannot hold, are refused.
        if (error != std::errc() || last != in_.data() + end || cp > kLastCodePoint || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        appendUtf8(out, cp);
        in_.remove_prefix(end + 1);
        return true;
    }

    std::string_view in_;
};

}  // namespace

// A value that cannot be written gives none instead of a truncated list.
std::optional<kit::Data> propertyList(const kit::Value& root) {
    std::string out(kHead);
    if (!appendValue(out, root, 0)) return std::nullopt;
    out += kTail;
    return kit::Data(out.begin(), out.end());
}

std::optional<kit::Value> parsePropertyList(const kit::Data& bytes) {
    // The bytes are viewed, not copied; the parse ends before this returns.
    return Parser(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).document();
}
