#pragma once
// The end rule of every list that asks for its pages by itself. A page adds only the rows the list
// does not show yet: a row whose key (of its kind) is already held is left out, and so is a row
// without a key, which could be neither told apart nor acted on. A row's key is either its record
// id (an exact id of 1 or more, ReplyFields::recordId) or, for a list whose entries carry none, a
// non-empty text. A page that adds no row ends the paging, whatever total or "more" the service
// reports: no load-more row and nothing asked until the list starts again (a pull, or a restart
// of the screen's own).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/ReplyFields.h"
#include "foundation/Value.h"

// Where an entry of a page keeps its id and, in a list of several kinds, its kind.
struct RowKey {
    constexpr RowKey(std::string_view idKey = "id", std::string_view kindKey = {}) : id(idKey), kind(kindKey) {}
    std::string_view id;
    std::string_view kind;
};

class PagingEnd {
public:
    // Appends to `rows` what `make` makes (null for nothing) of each entry of the array `lists`
    // that has a record id new to the list.
    template <class Rows, class Make>
    void appendPage(Rows& rows, const kit::Value& lists, Make&& make, RowKey key = {}) {
        std::size_t added = 0;
        if (const kit::Array* entries = lists.asArray()) {
            for (const kit::Value& entry : *entries) {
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
        }
        if (added == 0) ended_ = true;
    }
    // Takes a page of entries told apart by the text `identityOf` gives (none, or an empty one: the
    // entry is left out); the page ends the paging unless one of them is new to the list.
    template <class IdentityOf>
    void takePage(const kit::Array& entries, IdentityOf&& identityOf) {
        bool added = false;
        for (const kit::Value& entry : entries) {
            const std::string* identity = identityOf(entry);
            if (identity && !identity->empty()) added = held_.emplace(std::string(), *identity).second || added;
        }
        if (!added) ended_ = true;
    }
    bool ended() const { return ended_; }
    // The list is emptied and pages from its first page again.
    void restart() {
        held_.clear();
        ended_ = false;
    }

private:
    using Held = std::pair<std::string, std::variant<std::int64_t, std::string>>;  // kind, key
    std::set<Held> held_;
    bool ended_ = false;
};
