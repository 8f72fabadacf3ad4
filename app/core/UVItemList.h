#pragma once
// UVRecordsOf: records made from the elements of one reply array, in reply order. Every element is
// taken, even one that is no object (it gives an empty record and a null id); a value that is no
// array gives empty lists. `make(element)` returns a std::shared_ptr to a record; `Element` is that
// pointer or a base of it (kit::ObjectRef for the mixed lists of a menu).
#include <cstddef>
#include <memory>

#include "core/ReplyRows.h"
#include "core/UVListOf.h"
#include "core/UVReplyList.h"

template <class Element, class Make>
UVListOf<Element> UVRecordsOf(const kit::Value& array, Make make) {
    auto records = std::make_shared<std::vector<Element>>();
    if (const kit::Array* elements = array.asArray()) {
        records->reserve(elements->size());
        for (const kit::Value& element : *elements) records->push_back(make(element));
    }
    return records;
}

// Item records of the entries with a record id, one per id (ReplyRows.h), each one's `array_index`
// set to its place, and the entries' "id" values as the reply gives them (number or text,
// unconverted), in the same order.
template <class Element>
struct UVItemList {
    UVListOf<Element> records;
    UVReplyList ids;
};

template <class Element, class Make>
UVItemList<Element> UVParseItems(const kit::Value& array, Make make) {
    UVItemList<Element> list{std::make_shared<std::vector<Element>>(), std::make_shared<kit::Array>()};
    ReplyRows().append(*list.records, array, [&list, &make](const kit::Value& element) {
        auto record = make(element);
        record->setArray_index(static_cast<int>(list.ids->size()));
        list.ids->push_back(element["id"]);
        return record;
    });
    return list;
}
