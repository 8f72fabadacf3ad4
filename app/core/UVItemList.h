#pragma once
// Item records made from the rows of one reply array (ReplyRows.h: an entry with an exact record id
// under "id", one per id), in reply order, each one's `array_index` set to its place among them,
// with the kept entries' "id" values as the reply gives them (number or text), in the same order.
// A value that is no array gives empty lists.
#include <memory>

#include "core/ReplyRows.h"
#include "core/UVListOf.h"
#include "core/UVReplyList.h"

template <class Element>
struct UVItemList {
    UVListOf<Element> records;
    UVReplyList ids;
};

template <class Element, class Make>
UVItemList<Element> UVParseItems(const kit::Value& array, Make make) {
    UVItemList<Element> list{std::make_shared<std::vector<Element>>(), std::make_shared<kit::Array>()};
    ReplyRows().append(*list.records, array, [&](const kit::Value& element) {
        auto record = make(element);
        if (record) {
            record->setArray_index(static_cast<int>(list.ids->size()));
            list.ids->push_back(element["id"]);
        }
        return record;
    });
    return list;
}
