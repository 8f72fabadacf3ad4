#pragma once
// The application's bundle: its info values (version, display name, identifier) and its localized
// string tables, one per language. The language is the first of the device's preferred languages
// that has a table ("ja-JP" reads as "ja"; "zh-TW", "zh-HK" and "zh-Hant-*" as "zh-Hant"), else
// "en". A key missing from that table is looked up in "en", and is its own text when missing
// there too. Besides the default table, the bundle holds named tables ("Language"), looked up the
// same way. Used from the main thread.
#include <map>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace kit {

class Bundle {
public:
    static Bundle& main();
    void reset();  // default info values, no string tables

    Value infoValue(std::string_view key) const;  // null when missing
    void setInfoValue(std::string key, Value value);

    // Merges `table` into the language's table; a key already there takes the new text.
    void addStrings(std::string language, std::map<std::string, std::string> table);
    void addStrings(std::string tableName, std::string language, std::map<std::string, std::string> table);
    std::string localizedString(std::string_view key) const;
    std::string localizedString(std::string_view key, std::string_view tableName) const;
    std::string currentLanguage() const;

private:
    Bundle();
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;  // by language

    const Table* table(std::string_view language) const;
    static const Table* table(const Tables& tables, std::string_view language);

    Dict info_;
    Tables tables_;
    std::map<std::string, Tables, std::less<>> namedTables_;  // by table name
};

}  // namespace kit
