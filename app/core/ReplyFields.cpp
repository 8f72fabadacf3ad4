/*
 * Thin readers over kit::Value that turn one reply member into an integer, id, text or list; the
 * id readers build on one another, with idValue feeding id and recordId, and recordId feeding
 * recordIdAt and namesRecord.
 */
#include "core/ReplyFields.h"

#include <memory>

namespace ReplyFields {

std::int64_t integer(const kit::Value& object, std::string_view key) { return object[key].integerValue(); }

std::optional<std::int64_t> idValue(const kit::Value& value) { return value.exactId(); }

std::int64_t id(const kit::Value& value) { return idValue(value).value_or(0); }

std::int64_t id(const kit::Value& object, std::string_view key) { return id(object[key]); }

std::optional<std::int64_t> recordId(const kit::Value& value) {
    const auto number = idValue(value);
    // Zero is refused here too: idValue of "0" gives 0, the value a record keeps for a missing id,
    // so it becomes none.
    return number && *number >= 1 ? number : std::nullopt;
}

std::optional<std::int64_t> recordIdAt(const UVReplyList& ids, int index) {
    // The size_t cast runs only after a negative index is ruled out, so -1 cannot wrap into a huge
    // index.
    if (!ids || index < 0 || static_cast<std::size_t>(index) >= ids->size()) return std::nullopt;
    return recordId((*ids)[static_cast<std::size_t>(index)]);
}

bool namesRecord(std::int64_t shown, const kit::Value& replyId) {
    const auto named = recordId(replyId);
    return named && *named == shown;
}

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
