/*
 * Fills a content record's fields from one reply element, key by key. fill(entry, source) first
 * runs the shared key list of that source, then the kind's own list from ownKeys. For each key,
 * fill(entry, keys) offers the key to the kind's fillOwn and, only when that returns false, to
 * fillShared. So a kind's own handler takes precedence over a shared key of the same name.
 * fillShared keeps a table of key names and writers and passes the lookup to ReplyFields::fill.
 */
#include "core/UVContentRecord.h"

#include "core/ReplyRows.h"

namespace {

using Keys = ReplyFields::Keys;

constexpr std::string_view kListKeys[] = {"id", "name", "image"};
constexpr std::string_view kRankingKeys[] = {"id", "name", "image", "user_name", "downloads"};
constexpr std::string_view kFeedKeys[] = {"id",        "name",       "image",     "is_good",  "downloads", "goods",
                                          "user_id",   "user_image", "user_name", "approved", "comments"};
constexpr std::string_view kDetailKeys[] = {"id",       "name",     "user_id", "user_name", "user_image", "image",
                                            "description", "downloads", "count", "goods",   "category",   "color",
                                            "color_id", "is_good",  "is_open", "status",    "tags",       "comments"};

// Which shared keys a reply of each source carries; Detail carries the most.
Keys sharedKeys(UVReplySource source) {
    switch (source) {
    case UVReplySource::List: return kListKeys;
    case UVReplySource::Ranking: return kRankingKeys;
    case UVReplySource::Feed: return kFeedKeys;
    case UVReplySource::Detail: return kDetailKeys;
    }
    // A value outside the four enumerators gets an empty key list.
    return {};
}

// A nil text becomes "" here; any other text is kept.
std::string orEmpty(UVText text) { return text ? std::move(*text) : std::string(); }

}  // namespace

void UVContentRecord::fill(const kit::Value& entry, ReplyFields::Keys keys) {
    // The kind sees each key first; fillShared runs only for keys the kind declines.
    for (std::string_view key : keys)
        if (!fillOwn(key, entry)) fillShared(key, entry);
}

void UVContentRecord::fill(const kit::Value& entry, UVReplySource source) {
    fill(entry, sharedKeys(source));
    // The kind's own keys are read after the shared ones, so a detail icon reads "category_id" and
    // "related_wps" last.
    fill(entry, ownKeys(source));
}

void UVContentRecord::fillShared(std::string_view key, const kit::Value& entry) {
    using namespace ReplyFields;
    using R = UVContentRecord;
    static constexpr Key<R> table[] = {
        {"id", [](R& r, const kit::Value& e, std::string_view k) { r.itemId_ = id(e, k); }},
        {"name", asText<&R::setName>},
        {"user_id", asId<&R::setUser_id>},
        {"user_name", asText<&R::setUser_name>},
        {"user_image", asText<&R::setUser_image>},
        {"image", [](R& r, const kit::Value& e, std::string_view k) { r.url_ = text(e, k); }},
        {"description", [](R& r, const kit::Value& e, std::string_view k) { r.description_ = orEmpty(text(e, k)); }},
        {"downloads", asInteger<&R::setDl_count>},
        {"count", asInteger<&R::setAccess_count>},
        {"goods", asInteger<&R::setGood_count>},
        {"category", [](R& r, const kit::Value& e, std::string_view k) { r.category_name_ = orEmpty(text(e, k)); }},
        {"color", [](R& r, const kit::Value& e, std::string_view k) { r.color_name_ = orEmpty(text(e, k)); }},
        {"color_id", asId<&R::setColor_id>},
        {"is_good", asInteger<&R::setIs_good>},
        {"is_open", asInteger<&R::setIs_open>},
        {"status",
         [](R& r, const kit::Value& e, std::string_view k) {
             // Read from the element's own "is_open" key, not from the field: is_open 1 with
             // status 2 stores 2, while is_open 0 stores 0 whatever the status.
             r.open_status_ = integer(e, "is_open") == 1 ? fitted<int>(integer(e, k)) : 0;
         }},
        {"tags",
         [](R& r, const kit::Value& e, std::string_view k) {
             // Only an array value gives a tag list; any other value leaves the field nil.
             r.tags_ = e[k].asArray() ? std::make_shared<kit::Array>(rowEntries(e[k])) : nullptr;
         }},
        {"comments",
         [](R& r, const kit::Value& e, std::string_view k) {
             // An object here stores the array under its own "comments" key; anything else is read
             // as a count.
             if (e[k].isDict())
                 r.comments_ = list(e[k], "comments");
             else
                 r.comment_count_ = integer(e, k);
         }},
        {"approved", [](R& r, const kit::Value& e, std::string_view k) { r.date_ = text(e, k); }},
    };
    ReplyFields::fill(table, key, *this, entry);
}
