#pragma once
// The property-list value: null, bool, integer, real, string, data, date, array, dictionary, plus
// an image handle (request parameters only) and an error (what a failed reader returns, never a
// dictionary). Values are plain copyable data. Readers are lenient the way the platform's are:
// integerValue of "12" is 12, of "1.9" is 1, of junk or a missing key 0; boolValue of "YES" is
// true. Dictionaries keep their keys sorted, so every walk and every writer is deterministic.
// exactInteger is the strict reader, for numbers that must not be altered (ids): an integer, or
// text that is nothing but a decimal integer; none for anything else or beyond 64 bits.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/Date.h"

namespace kit {

class Image;  // defined by the UI layer
class Value;

using Data = std::vector<std::uint8_t>;
Data dataFromString(std::string_view text);
std::string stringFromData(const Data& data);

using Array = std::vector<Value>;

// An error as a value: what a parser or a failed read gives back in place of a result.
struct Error {
    std::string domain;
    long code = 0;
    std::string description;
    bool operator==(const Error&) const = default;
};

class Dict {
public:
    using Map = std::map<std::string, Value, std::less<>>;
    Dict() = default;
    Dict(std::initializer_list<std::pair<const std::string, Value>> entries);

    // The value under key, or a null value when missing.
    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const;
    void set(std::string key, Value value);
    bool erase(std::string_view key);
    std::vector<std::string> keys() const;
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }
    bool operator==(const Dict& other) const;

private:
    Map map_;
};

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dict, Image, Error };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(long i) : v_(std::int64_t{i}) {}
    Value(long long i) : v_(std::int64_t{i}) {}
    Value(unsigned i) : v_(std::int64_t{i}) {}
    Value(unsigned long i) : Value(static_cast<unsigned long long>(i)) {}
    Value(unsigned long long i);  // beyond the int64 range, a real
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Data d) : v_(std::move(d)) {}
    Value(Date d) : v_(d) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dict d) : v_(std::move(d)) {}
    Value(std::shared_ptr<const Image> image) : v_(std::move(image)) {}
    Value(Error e) : v_(std::move(e)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }
    bool isImage() const { return type() == Type::Image; }
    bool isError() const { return type() == Type::Error; }

    // Typed access: nullptr when the value holds another type.
    const std::string* asString() const { return std::get_if<std::string>(&v_); }
    const Data* asData() const { return std::get_if<Data>(&v_); }
    const Date* asDate() const { return std::get_if<Date>(&v_); }
    const Array* asArray() const { return std::get_if<Array>(&v_); }
    Array* asArray() { return std::get_if<Array>(&v_); }
    const Dict* asDict() const { return std::get_if<Dict>(&v_); }
    Dict* asDict() { return std::get_if<Dict>(&v_); }
    const Error* asError() const { return std::get_if<Error>(&v_); }
    std::shared_ptr<const Image> asImage() const;

    // Lenient readers with the platform's coercions.
    std::int64_t integerValue() const;  // number truncated; numeric text by its leading number; else 0
    int intValue() const { return static_cast<int>(integerValue()); }
    double doubleValue() const;         // number; numeric text; else 0
    bool boolValue() const;             // number != 0; text "YES"/"Y"/"TRUE"/"T" (any case) or a non-zero number; else false
    std::string stringValue() const;    // text as is; numbers in their decimal form; else ""
    // An integer; text of an optional sign and decimal digits within 64 bits; else none (a real,
    // even a whole one, is none: past 2^53 it no longer holds the number that was written).
    std::optional<std::int64_t> exactInteger() const;
    // An id from outside: an exact integer 0 or more, else none. A refused id matches nothing.
    std::optional<std::int64_t> exactId() const;

    // Members: a null value when this is not a dictionary/array or the member is missing.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
    std::size_t count() const;  // members of an array or dictionary; 0 otherwise

    bool operator==(const Value& other) const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Date, Array, Dict,
                 std::shared_ptr<const Image>, Error>
        v_;
};

}  // namespace kit
