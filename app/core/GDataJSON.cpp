#include "core/GDataJSON.h"

namespace {

void writeString(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
}

void writeValue(std::string& out, const kit::Value& value);

void writeDict(std::string& out, const kit::Dict& dict) {
    out += '{';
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
    writeDict(out, params);
    return out;
}
