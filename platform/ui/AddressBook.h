#pragma once
// The device's address book as the people picker shows it: people with a first and last name and
// multi-value properties (phone numbers, mail addresses), each value with a label and an identifier
// that stays with the value. A property a person lacks altogether is absent, which is not the same
// as present with no values. The shared book is set by tests and the shell. Main thread only.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

enum class PersonProperty { FirstName, LastName, Phone, Email };

class MultiValue {
public:
    struct Entry {
        std::string label;
        std::string value;
        int identifier = 0;
    };

    MultiValue() = default;
    // Values with labels, numbered 0, 1, 2... as their identifiers.
    MultiValue(std::initializer_list<std::pair<std::string, std::string>> labelledValues);
    int add(std::string label, std::string value);  // the new value's identifier

    int count() const { return static_cast<int>(entries_.size()); }
    std::string valueAtIndex(int index) const;  // "" out of range
    std::string labelAtIndex(int index) const;  // "" out of range
    int identifierAtIndex(int index) const;     // -1 out of range
    int indexForIdentifier(int identifier) const;  // -1 when no value has it

private:
    const Entry* at(int index) const;
    std::vector<Entry> entries_;
    int nextIdentifier_ = 0;
};

struct Person {
    std::string firstName;
    std::string lastName;
    std::optional<MultiValue> phones;
    std::optional<MultiValue> emails;

    // The phone or mail values; none for an absent property or a name property.
    const MultiValue* multiValue(PersonProperty property) const;
};

class AddressBook {
public:
    static AddressBook& shared();
    const std::vector<Person>& people() const { return people_; }
    void setPeople(std::vector<Person> people) { people_ = std::move(people); }

private:
    std::vector<Person> people_;
};

}  // namespace kit
