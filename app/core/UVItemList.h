#pragma once
// Records made from the elements of one reply array, in reply order. Every element is taken, even
// one that is no object (it gives an empty record and a null id); a value that is no array gives
// empty lists. `make(element)` returns a std::shared_ptr to a record; `Element` is that pointer or
// a base of it (kit::ObjectRef for the mixed lists of a menu).
#include <cstddef>
#include <memory>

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

// Item records with each one's `array_index` set to its place, and the elements' "id" values as
// the reply gives them (number or text, unconverted), in the same order.
template <class Element>
struct UVItemList {
    UVListOf<Element> records;
    UVReplyList ids;
};

template <class Element, class Make>
UVItemList<Element> UVParseItems(const kit::Value& array, Make make) {
    UVItemList<Element> list{std::make_shared<std::vector<Element>>(), std::make_shared<kit::Array>()};
    const kit::Array* elements = array.asArray();
    if (!elements) return list;
    list.records->reserve(elements->size());
    list.ids->reserve(elements->size());
    for (std::size_t i = 0; i < elements->size(); ++i) {
        const kit::Value& element = (*elements)[i];
        auto record = make(element);
        record->setArray_index(static_cast<int>(i));
        list.records->push_back(std::move(record));
        list.ids->push_back(element["id"]);
    }
    return list;
}
