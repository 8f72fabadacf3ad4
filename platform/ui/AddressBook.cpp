/*
 * Keeps labelled phone and mail values for each person, and the one process-wide book that lists
 * the people. Each value keeps the identifier it was added with, so a lookup by index and a lookup
 * by identifier can differ.
 */
#include "ui/AddressBook.h"

#include <algorithm>

namespace kit {

MultiValue::MultiValue(std::initializer_list<std::pair<std::string, std::string>> labelledValues) {
    for (const auto& [label, value] : labelledValues) add(label, value);
}

int MultiValue::add(std::string label, std::string value) {
    entries_.push_back({std::move(label), std::move(value), nextIdentifier_});
    // Identifiers only grow, so no two values in one MultiValue share one; three adds return 0, 1
    // and 2.
    return nextIdentifier_++;
}

const MultiValue::Entry* MultiValue::at(int index) const {
    // The bounds check shared by the accessors: a negative index, or one at or past count(), gives
    // null, which they turn into "" or -1.
    if (index < 0 || index >= count()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

std::string MultiValue::valueAtIndex(int index) const {
    const Entry* e = at(index);
    return e ? e->value : std::string();
}

std::string MultiValue::labelAtIndex(int index) const {
    const Entry* e = at(index);
    return e ? e->label : std::string();
}

int MultiValue::identifierAtIndex(int index) const {
    const Entry* e = at(index);
    return e ? e->identifier : -1;
}

int MultiValue::indexForIdentifier(int identifier) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [identifier](const Entry& e) { return e.identifier == identifier; });
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

const MultiValue* Person::multiValue(PersonProperty property) const {
    const std::optional<MultiValue>* values = property == PersonProperty::Phone   ? &phones
                                              : property == PersonProperty::Email ? &emails
                                                                                  : nullptr;
    // Null for a name property or an empty optional; a present MultiValue with no values still
    // yields a pointer.
    return values && *values ? &**values : nullptr;
}

AddressBook& AddressBook::shared() {
    static AddressBook book;
    return book;
}

}  // namespace kit
