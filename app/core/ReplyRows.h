#pragma once
// The one reader that makes rows of the entries of a reply array. An entry becomes a row only with
// an exact record id (ReplyFields::recordId: a whole number of 1 or more) under its id key: an
// entry without one could be neither told apart nor acted on, so it is never shown, chosen or
// sent. A reader keeps one row per id (of its kind, in a list of several kinds): the first entry
// with an id wins and a later one is left out, also across the pages a reader is given.
// `make(entry)` returns a row (a std::shared_ptr), or null for none.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ReplyFields.h"
#include "foundation/Value.h"

// Where an entry keeps its id and, in a list of several kinds, its kind.
struct RowKey {
    constexpr RowKey(std::string_view idKey = "id", std::string_view kindKey = {}) : id(idKey), kind(kindKey) {}
    std::string_view id;
    std::string_view kind;
};

class ReplyRows {
public:
    // Appends to `rows` what `make` makes of each entry of `entries` whose id is new to the reader;
    // returns how many rows it appended. A value that is no array has no entries.
    template <class Rows, class Make>
    std::size_t append(Rows& rows, const kit::Value& entries, Make&& make, RowKey key = {}) {
        const kit::Array* array = entries.asArray();
        return array ? append(rows, *array, make, key) : 0;
    }
    template <class Rows, class Make>
    std::size_t append(Rows& rows, const kit::Array& entries, Make&& make, RowKey key = {}) {
        std::size_t added = 0;
        for (const kit::Value& entry : entries) {
            const auto id = ReplyFields::recordId(entry[key.id]);
            if (!id) continue;
            Held held{key.kind.empty() ? std::string() : entry[key.kind].stringValue(), *id};
            if (held_.contains(held)) continue;
            auto row = make(entry);
            if (!row) continue;
            held_.insert(std::move(held));
            rows.push_back(std::move(row));
            ++added;
        }
        return added;
    }
    void clear() { held_.clear(); }

private:
    using Held = std::pair<std::string, std::int64_t>;  // kind, id
    std::set<Held> held_;
};

// The rows of one reply array on its own.
template <class Entries, class Make>
auto replyRows(const Entries& entries, Make&& make, RowKey key = {}) {
    std::vector<std::invoke_result_t<Make&, const kit::Value&>> rows;
    ReplyRows().append(rows, entries, make, key);
    return rows;
}

// The row of one reply entry: what `make` makes of it, or null when it has no record id.
template <class Make>
auto replyRow(const kit::Value& entry, Make&& make, RowKey key = {}) {
    return ReplyFields::recordId(entry[key.id]) ? make(entry) : nullptr;
}

// The entries of one reply array that make rows, as the reply gives them.
inline kit::Array rowEntries(const kit::Value& entries, RowKey key = {}) {
    kit::Array kept;
    for (const kit::Value* entry : replyRows(entries, [](const kit::Value& e) { return &e; }, key))
        kept.push_back(*entry);
    return kept;
}
