/*
 * Wraps the property-list writer and parser for a root array of strings.
 */
#include "core/StringArrayPlist.h"

#include "core/PropertyList.h"

kit::Data stringArrayPlist(const std::vector<std::string>& strings) {
    kit::Array members(strings.begin(), strings.end());
    return *propertyList(kit::Value(std::move(members)));  // strings always fit
}

std::optional<std::vector<std::string>> parseStringArrayPlist(const kit::Data& bytes) {
    const auto root = parsePropertyList(bytes);
    if (!root || !root->isArray()) return std::nullopt;
    std::vector<std::string> strings;
    for (const kit::Value& member : *root->asArray()) {
        // A single non-string member refuses the whole list rather than being skipped.
        if (!member.isString()) return std::nullopt;
        strings.push_back(*member.asString());
    }
    return strings;
}
