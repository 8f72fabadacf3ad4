#pragma once
// Lenient reading of one member of a reply object, the one vocabulary of every record filler.
// An integer is a JSON number or numeric text ("12" reads 12, "1.9" reads 1), 64 bits wide; a
// missing key, null or any other value reads 0. A field narrower than that refuses a number out
// of its range: it reads 0. An id is read exactly: a whole number 0 or more within 64 bits, as a
// JSON integer or decimal text ("12" reads 12); anything else (a real, "1.5", "12abc", -1, a number
// past 64 bits) is refused and reads as a missing id, 0. Text is a JSON string, or a number in its
// decimal form; a missing key, null or any other value reads nil. A list is a JSON array, else
// nil. Reading from a value that is not an object is reading a missing key.
//
// Records that fill several fields by key name keep a table of Key rows; fill() applies the row
// of one key name and tells whether there was one.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/UVReplyList.h"
#include "core/UVText.h"
#include "foundation/Value.h"

namespace ReplyFields {

std::int64_t integer(const kit::Value& object, std::string_view key);
// An id, or none when the value is not one (a missing value is none too).
std::optional<std::int64_t> idValue(const kit::Value& value);
std::int64_t id(const kit::Value& value);  // a refused or missing id: 0
std::int64_t id(const kit::Value& object, std::string_view key);
// An id that names a record: as idValue, and 1 or more, since a record keeps 0 for a refused or
// missing id. This is what a link, a push or a reply must give for the app to send or match it.
std::optional<std::int64_t> recordId(const kit::Value& value);
// The record id at a place of an id list, or none (outside the list, or refused there).
std::optional<std::int64_t> recordIdAt(const UVReplyList& ids, int index);
// Whether a reply's id names the record whose own id is `shown`: a refused id matches nothing, and
// neither does a record whose own id was refused.
bool namesRecord(std::int64_t shown, const kit::Value& replyId);
UVText text(const kit::Value& object, std::string_view key);
UVReplyList list(const kit::Value& object, std::string_view key);

using Keys = std::span<const std::string_view>;

template <class R>
struct Key {
    std::string_view name;
    void (*fill)(R& record, const kit::Value& entry, std::string_view key);
};

template <class R, std::size_t N>
bool fill(const Key<R> (&table)[N], std::string_view key, R& record, const kit::Value& entry) {
    for (const Key<R>& row : table) {
        if (row.name == key) {
            row.fill(record, entry, key);
            return true;
        }
    }
    return false;
}

// Rows that pass the key's value, read as named, to one setter (of R or of a base of R).
template <class>
struct SetterOf;
template <class R, class A>
struct SetterOf<void (R::*)(A)> {
    using Record = R;
    using Argument = A;
};

// A number for a field of type Field: 0 when it lies outside the field's range.
template <class Field>
Field fitted(std::int64_t value) {
    return std::in_range<Field>(value) ? static_cast<Field>(value) : Field{0};
}

template <auto Set, class R = typename SetterOf<decltype(Set)>::Record>
void asInteger(R& r, const kit::Value& entry, std::string_view key) {
    (r.*Set)(fitted<typename SetterOf<decltype(Set)>::Argument>(integer(entry, key)));
}
template <auto Set, class R = typename SetterOf<decltype(Set)>::Record>
void asId(R& r, const kit::Value& entry, std::string_view key) {
    (r.*Set)(fitted<typename SetterOf<decltype(Set)>::Argument>(id(entry, key)));
}
template <auto Set, class R = typename SetterOf<decltype(Set)>::Record>
void asText(R& r, const kit::Value& entry, std::string_view key) {
    (r.*Set)(text(entry, key));
}
template <auto Set, class R = typename SetterOf<decltype(Set)>::Record>
void asList(R& r, const kit::Value& entry, std::string_view key) {
    (r.*Set)(list(entry, key));
}

}  // namespace ReplyFields
