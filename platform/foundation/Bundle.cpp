/*
 * Holds the application's info values and localized string tables in one process-wide instance,
 * and picks the text for a key by walking the device's preferred languages. currentLanguage tries
 * each preferred tag as written, then its languageTableName form, against the default tables, and
 * localizedString then looks in that language and in the development language. Named tables walk
 * the preferred languages on their own instead of using currentLanguage, so a named table can
 * answer in a language the default tables lack.
 */
#include "foundation/Bundle.h"

#include <vector>

#include "foundation/AsciiCase.h"
#include "foundation/Device.h"

namespace kit {
namespace {

constexpr std::string_view kDevelopmentLanguage = "en";

bool sameLetters(std::string_view a, std::string_view b) { return asciiLowercase(a) == asciiLowercase(b); }

// The table name a preferred language reads as: its language subtag, except that Chinese is told
// apart by script ("zh-Hant", "zh-Hans"), a Traditional region (TW, HK, MO) meaning "zh-Hant".
std::string languageTableName(std::string_view tag) {
    // Splits on '-' or '_' and keeps empty pieces: "zh_Hant-TW" gives zh, Hant and TW, "en-" gives
    // en and an empty part, and an empty tag gives one empty part, so parts.front() always exists.
    std::vector<std::string_view> parts;
    while (true) {
        const auto cut = tag.find_first_of("-_");
        parts.push_back(tag.substr(0, cut));
        if (cut == std::string_view::npos) break;
        tag.remove_prefix(cut + 1);
    }
    const std::string language = asciiLowercase(parts.front());
    if (language != "zh") return language;
    // Subtags are checked in order, and the first decisive one wins: "zh-Hans-HK" gives zh-Hans
    // because Hans comes first, "zh-HK" gives zh-Hant, and a plain "zh" falls back to zh-Hans.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (sameLetters(parts[i], "Hant") || sameLetters(parts[i], "TW") || sameLetters(parts[i], "HK") ||
            sameLetters(parts[i], "MO"))
            return "zh-Hant";
        if (sameLetters(parts[i], "Hans")) return "zh-Hans";
    }
    return "zh-Hans";
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle() { reset(); }

void Bundle::reset() {
    info_ = Dict{{"CFBundleVersion", "1.0"},
                 {"CFBundleShortVersionString", "1.0"},
                 {"CFBundleDisplayName", "Tavelin"},
                 {"CFBundleIdentifier", "app.tavelin"}};
    tables_.clear();
    namedTables_.clear();
}

Value Bundle::infoValue(std::string_view key) const { return info_[key]; }

void Bundle::setInfoValue(std::string key, Value value) { info_.set(std::move(key), std::move(value)); }

void Bundle::addStrings(std::string language, std::map<std::string, std::string> table) {
    Table& into = tables_[std::move(language)];
    // insert_or_assign lets later additions win key by key, while keys absent from `table` keep
    // their text.
    for (auto& [key, text] : table) into.insert_or_assign(key, std::move(text));
}

void Bundle::addStrings(std::string tableName, std::string language, std::map<std::string, std::string> table) {
    Table& into = namedTables_[std::move(tableName)][std::move(language)];
    for (auto& [key, text] : table) into.insert_or_assign(key, std::move(text));
}

std::string Bundle::currentLanguage() const {
    for (const std::string& preferred : Device::current().preferredLanguages) {
        if (preferred.empty()) continue;
        // The tag as written is tried first, so a table under "pt-BR" is preferred to one under
        // "pt"; empty tags are skipped.
        if (table(preferred)) return preferred;
        std::string name = languageTableName(preferred);
        if (table(name)) return name;
    }
    // When no preferred language matches a table, this is "en" even if no "en" table exists.
    return std::string(kDevelopmentLanguage);
}

std::string Bundle::localizedString(std::string_view key) const {
    // The current language first, then the development language; when both are the same table it
    // is simply searched twice. A key found nowhere comes back as its own text.
    for (const Table* t : {table(currentLanguage()), table(kDevelopmentLanguage)}) {
        if (!t) continue;
        if (auto it = t->find(key); it != t->end()) return it->second;
    }
    return std::string(key);
}

std::string Bundle::localizedString(std::string_view key, std::string_view tableName) const {
    const auto named = namedTables_.find(tableName);
    // An unknown table name gives the key itself without looking at any language.
    if (named == namedTables_.end()) return std::string(key);
    for (const std::string& preferred : Device::current().preferredLanguages) {
        if (preferred.empty()) continue;
        // Each preferred tag is tried as written and then as its table name before moving on to
        // the next preferred language.
        for (const std::string& language : {preferred, languageTableName(preferred)}) {
            if (const Table* t = table(named->second, language))
                if (auto it = t->find(key); it != t->end()) return it->second;
        }
    }
    if (const Table* t = table(named->second, kDevelopmentLanguage))
        if (auto it = t->find(key); it != t->end()) return it->second;
    return std::string(key);
}

const Bundle::Table* Bundle::table(std::string_view language) const { return table(tables_, language); }

// Static so the default tables and each named set share one lookup; the pointer stays valid until
// that map is cleared or the entry is replaced.
const Bundle::Table* Bundle::table(const Tables& tables, std::string_view language) {
    auto it = tables.find(language);
    return it == tables.end() ? nullptr : &it->second;
}

}  // namespace kit
