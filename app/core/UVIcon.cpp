/*
 * Builds icon records from reply elements. Both fromReply forms go through make, which calls the
 * shared fill with either a source or a key list. ownKeys adds "is_gross" for every source and,
 * for Detail only, "category_id" and "related_wps". fillOwn handles those three keys itself and
 * leaves all others to the shared filling.
 */
#include "core/UVIcon.h"

#include "core/UVItemList.h"
#include "core/UVWallpaper.h"

std::shared_ptr<UVIcon> UVIcon::fromReply(const kit::Value& entry, UVReplySource source) {
    return make<UVIcon>(entry, source);
}

std::shared_ptr<UVIcon> UVIcon::fromReply(const kit::Value& entry, ReplyFields::Keys keys) {
    return make<UVIcon>(entry, keys);
}

ReplyFields::Keys UVIcon::ownKeys(UVReplySource source) const {
    static constexpr std::string_view kItemKeys[] = {"is_gross"};
    static constexpr std::string_view kDetailKeys[] = {"is_gross", "category_id", "related_wps"};
    // Detail replies add the category id and the related wallpapers to the key list.
    return source == UVReplySource::Detail ? ReplyFields::Keys(kDetailKeys) : ReplyFields::Keys(kItemKeys);
}

bool UVIcon::fillOwn(std::string_view key, const kit::Value& entry) {
    using namespace ReplyFields;
    static constexpr Key<UVIcon> table[] = {
        {"is_gross", asInteger<&UVIcon::setIs_gross>},
        {"category_id", asId<&UVIcon::setCategory_id, UVIcon>},
        {"related_wps",
         [](UVIcon& r, const kit::Value& e, std::string_view k) {
             // Related wallpapers come from the "wps" array under the key; each is filled as a
             // List wallpaper, and records and ids are kept in the same order.
             auto related = UVParseItems<std::shared_ptr<UVWallpaper>>(
                 e[k]["wps"], [](const kit::Value& item) { return UVWallpaper::fromReply(item, UVReplySource::List); });
             r.related_wps_ = std::move(related.records);
             r.related_wp_ids_ = std::move(related.ids);
         }},
    };
    return ReplyFields::fill(table, key, *this, entry);
}
