/*
 * Writes a parameter dictionary as compact JSON by hand. writeValue recurses through arrays and
 * dictionaries, and writeString copies runs of plain bytes with one append each. Only the
 * characters escapeOf knows are escaped. Integers and reals take the value's own string form, and
 * any other type is written as null.
 */
#include "core/GDataJSON.h"

namespace {

// The escape of a character that needs one, or null.
const char* escapeOf(char c) {
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: return nullptr;
    }
}

void writeString(std::string& out, const std::string& text) {
    out += '"';
    std::size_t plain = 0;  // start of the characters not written yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // This cheap test skips the switch for most bytes, so only bytes below 0x20, the quote and
        // the backslash reach escapeOf.
        const bool mayNeedEscape = static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
        if (const char* escape = mayNeedEscape ? escapeOf(c) : nullptr) {
            // Flushes the plain run before the escape, then starts a new run after it. For
            // example, a"b appends a, then the escaped quote, and the final append writes b.
            out.append(text, plain, i - plain).append(escape);
            plain = i + 1;
        }
    }
    out.append(text, plain, std::string::npos);
    out += '"';
}

void writeValue(std::string& out, const kit::Value& value);

void writeDict(std::string& out, const kit::Dict& dict) {
    out += '{';
    // A comma goes before every member except the first, so no comma trails.
    bool first = true;
    for (const auto& [key, member] : dict) {
        if (!first) out += ',';
        first = false;
        writeString(out, key);
        out += ':';
        writeValue(out, member);
    }
    out += '}';
}

void writeValue(std::string& out, const kit::Value& value) {
    using Type = kit::Value::Type;
    switch (value.type()) {
    case Type::Bool: out += value.boolValue() ? "true" : "false"; break;
    case Type::Integer:
    // Numbers are written in the value's own string form.
    case Type::Real: out += value.stringValue(); break;
    case Type::String: writeString(out, *value.asString()); break;
    case Type::Array: {
        out += '[';
        bool first = true;
        for (const auto& member : *value.asArray()) {
            if (!first) out += ',';
            first = false;
            writeValue(out, member);
        }
        out += ']';
        break;
    }
    case Type::Dict: writeDict(out, *value.asDict()); break;
    default: out += "null"; break;  // null, and what JSON cannot hold
    }
}

}  // namespace

std::string gdataJSON(const kit::Dict& params) {
    std::string out;
    // Reserving space only saves reallocations, and the text may grow past it.
    out.reserve(256);  // a typical request's parameters
    writeDict(out, params);
    return out;
}
