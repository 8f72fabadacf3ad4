#include "core/ReplyFields.h"

#include <memory>

namespace ReplyFields {

std::int64_t integer(const kit::Value& object, std::string_view key) { return object[key].integerValue(); }

std::optional<std::int64_t> idValue(const kit::Value& value) { return value.exactId(); }

std::int64_t id(const kit::Value& value) { return idValue(value).value_or(0); }

std::int64_t id(const kit::Value& object, std::string_view key) { return id(object[key]); }

UVText text(const kit::Value& object, std::string_view key) {
    const kit::Value& value = object[key];
    if (value.isString() || value.isInteger() || value.isReal()) return value.stringValue();
    return std::nullopt;
}

UVReplyList list(const kit::Value& object, std::string_view key) {
    const kit::Array* array = object[key].asArray();
    return array ? std::make_shared<kit::Array>(*array) : nullptr;
}

}  // namespace ReplyFields
