#pragma once
// The end rule of every list that asks for its pages by itself. A page adds only the rows the list
// does not show yet, read by ReplyRows (a row needs a record id, one row per id); or, for a list
// whose entries carry no id, the entries of a non-empty text not taken yet. A page that adds no row
// ends the paging, whatever total or "more" the service reports: no load-more row and nothing
// asked until the list starts again (a pull, or a restart of the screen's own).
#include <set>
#include <string>

#include "core/ReplyRows.h"
#include "foundation/Value.h"

class PagingEnd {
public:
    // Appends to `rows` what `make` makes (null for nothing) of each entry of the array `lists`
    // that has a record id new to the list.
    template <class Rows, class Make>
    void appendPage(Rows& rows, const kit::Value& lists, Make&& make, RowKey key = {}) {
        if (rows_.append(rows, lists, make, key) == 0) ended_ = true;
    }
    // Takes a page of entries told apart by the text `identityOf` gives (none, or an empty one: the
    // entry is left out); the page ends the paging unless one of them is new to the list.
    template <class IdentityOf>
    void takePage(const kit::Array& entries, IdentityOf&& identityOf) {
        bool added = false;
        for (const kit::Value& entry : entries) {
            const std::string* identity = identityOf(entry);
            if (identity && !identity->empty()) added = texts_.insert(*identity).second || added;
        }
        if (!added) ended_ = true;
    }
    bool ended() const { return ended_; }
    // The list is emptied and pages from its first page again.
    void restart() {
        rows_.clear();
        texts_.clear();
        ended_ = false;
    }

private:
    ReplyRows rows_;
    std::set<std::string> texts_;
    bool ended_ = false;
};
