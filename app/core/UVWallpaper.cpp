/*
 * Builds UVWallpaper records through the shared UVContentRecord filling and adds the wallpaper's
 * own keys. ownKeys picks them by source, and fillOwn maps each one to a setter or to parsing the
 * related icons.
 */
#include "core/UVWallpaper.h"

#include "core/UVIcon.h"
#include "core/UVItemList.h"

std::shared_ptr<UVWallpaper> UVWallpaper::fromReply(const kit::Value& entry, UVReplySource source) {
    return make<UVWallpaper>(entry, source);
}

std::shared_ptr<UVWallpaper> UVWallpaper::fromReply(const kit::Value& entry, ReplyFields::Keys keys) {
    return make<UVWallpaper>(entry, keys);
}

ReplyFields::Keys UVWallpaper::ownKeys(UVReplySource source) const {
    static constexpr std::string_view kItemKeys[] = {"is_match", "img_height"};
    static constexpr std::string_view kDetailKeys[] = {"thumbnail", "is_match", "img_height", "wp_category_id",
                                                       "related_icons"};
    // Unlike stamps, list replies still bring is_match and img_height. Detail replies add the
    // thumbnail, the category id and the related icons.
    return source == UVReplySource::Detail ? ReplyFields::Keys(kDetailKeys) : ReplyFields::Keys(kItemKeys);
}

bool UVWallpaper::fillOwn(std::string_view key, const kit::Value& entry) {
    using namespace ReplyFields;
    using R = UVWallpaper;
    static constexpr Key<R> table[] = {
        {"thumbnail", asText<&R::setThumbnail>},
        {"is_match", asInteger<&R::setIs_match>},
        {"img_height", asInteger<&R::setHeight>},
        {"wp_category_id", asId<&R::setCategory_id, R>},
        {"related_icons",
         [](R& r, const kit::Value& e, std::string_view k) {
             // Related icons come from the "icons" array inside the key's object and are read as
             // list items, keeping both the records and the reply ids.
             auto related = UVParseItems<std::shared_ptr<UVIcon>>(
                 e[k]["icons"], [](const kit::Value& item) { return UVIcon::fromReply(item, UVReplySource::List); });
             r.related_icons_ = std::move(related.records);
             r.related_icon_ids_ = std::move(related.ids);
         }},
    };
    return ReplyFields::fill(table, key, *this, entry);
}
