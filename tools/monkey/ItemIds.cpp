/*
 * Extracts item ids from the service's traffic. `namedItemIds` decodes a request's body with the
 * app's request key and lists the ids given under the item parameters. `collectIds` walks a
 * reply's value recursively and gathers numbers under id-like keys, as well as ids taken from app
 * links found in strings. Ids are compared as the decimal text of `integerValue`, so both sides
 * use the same form.
 */
#include "ItemIds.h"

#include <array>

#include "ServiceWire.h"
#include "core/AppSettings.h"
#include "core/UVUtility.h"

namespace monkey {
namespace {

// The request parameters that name an item of one of the five kinds.
constexpr std::array<std::string_view, 8> kItemParameters{
    "target_icon_id", "target_wp_id",      "target_st_id", "target_id",  // an icon, wallpaper or stamp
    "target_user_id", "target_user_ids",                                 // users
    "target_comment_id", "comment_id"};                                  // comments

std::string idText(const kit::Value& value) { return std::to_string(value.integerValue()); }

// `value` and, when it is a list, each of its entries.
void eachId(const kit::Value& value, const auto& take) {
    if (const kit::Array* list = value.asArray()) {
        for (const auto& entry : *list) take(idText(entry));
    } else {
        take(idText(value));
    }
}

// Matches "id", "target_id" and "user_ids", but not "idea" or "valid".
bool namesIds(std::string_view key) { return key == "id" || key.ends_with("_id") || key.ends_with("_ids"); }

}  // namespace

std::optional<std::vector<NamedId>> namedItemIds(const kit::URLRequest& request) {
    const auto read = service::readRequest(kit::stringFromData(request.body), AppSettings::shared().requestKey());
    // Returns nullopt when the body does not read as a service request, which is distinct from an
    // empty list for a request that names no item.
    if (!read) return std::nullopt;
    std::vector<NamedId> named;
    // The result follows the order of `kItemParameters`, with each entry of a list parameter as
    // its own pair.
    for (const std::string_view parameter : kItemParameters) {
        if (!read->params.contains(parameter)) continue;
        eachId(read->params[parameter],
               [&](std::string id) { named.push_back({std::string(parameter), std::move(id)}); });
    }
    return named;
}

void collectIds(const kit::Value& value, std::set<std::string>& out) {
    if (const kit::Dict* members = value.asDict()) {
        for (const auto& [key, member] : *members) {
            // A dict under an id-like key is not read as an id but is still searched. For example,
            // {"user_ids": [3, 4]} yields "3" and "4".
            if (namesIds(key) && !member.isDict()) eachId(member, [&](std::string id) { out.insert(std::move(id)); });
            collectIds(member, out);
        }
    } else if (const kit::Array* list = value.asArray()) {
        for (const auto& entry : *list) collectIds(entry, out);
    } else if (const std::string* text = value.asString()) {
        if (auto id = linkId(*text)) out.insert(std::move(*id));
    }
}

std::optional<std::string> linkId(std::string_view text) {
    // The prefix is checked before parsing, so other URLs and plain text cost no parse.
    if (!text.starts_with("tavelin:")) return std::nullopt;
    const auto url = kit::URL::parse(text);
    if (!url) return std::nullopt;
    const kit::Dict query = UVUtility::URLQueryForDictionary(url->query());
    // A link without an `id` query member names nothing.
    if (!query.contains("id")) return std::nullopt;
    return idText(query["id"]);
}

}  // namespace monkey
