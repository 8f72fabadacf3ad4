/*
 * Fills a UVUser from a reply entry by looking up each named key in one shared table of handlers.
 * Most handlers call a plain setter. gender turns the number into a name from the locale's gender
 * list. "icon", "wp" and "st" parse nested arrays into item records, reading only a short key list
 * per item.
 */
#include "core/UVUser.h"

#include "core/LocaleHelpers.h"
#include "core/UVIcon.h"
#include "core/UVItemList.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"

namespace user_fields {
namespace {

using namespace ReplyFields;
using R = UVUser;

void gender(R& r, const kit::Value& e, std::string_view k) {
    // An id outside the gender list, negative or too large, leaves the name nil while the id is
    // still stored. With three names, 2 gives the third and 3 gives nil.
    const int id = fitted<int>(integer(e, k));
    const auto names = getGenderList();
    r.setGender_id(id);
    r.setGender_name(id >= 0 && static_cast<std::size_t>(id) < names.size() ? UVText(names[id]) : std::nullopt);
}

template <class Item>
UVRecordList<Item> newestItems(const kit::Value& array, Keys keys) {
    // Only the parsed records are kept; the ids UVParseItems also returns are dropped.
    return UVParseItems<std::shared_ptr<Item>>(array, [keys](const kit::Value& item) {
        return Item::fromReply(item, keys);
    }).records;
}

constexpr std::string_view kNewIconKeys[] = {"id", "image", "is_gross"};
constexpr std::string_view kNewItemKeys[] = {"id", "image"};

constexpr Key<R> kKeys[] = {
    {"id", asId<&R::setUser_id>},
    {"user_id", asId<&R::setUser_id>},
    {"name", asText<&R::setUser_name>},
    {"user_name", asText<&R::setUser_name>},
    {"image", asText<&R::setImage>},
    {"user_image", asText<&R::setImage>},
    {"country", asText<&R::setCountry>},
    {"follower_num", asInteger<&R::setFollower_num>},
    {"follow_num", asInteger<&R::setFollow_num>},
    {"gender_status", gender},
    {"description", asText<&R::setUserDescription>},
    {"homeimages", asList<&R::setHomeImages>},
    {"url", asText<&R::setURL>},
    {"icon_count", asInteger<&R::setIcon_count>},
    {"wp_count", asInteger<&R::setWp_count>},
    {"st_count", asInteger<&R::setSt_count>},
    {"is_follow", asInteger<&R::setIs_follow>},
    {"is_block", asInteger<&R::setIs_block>},
    {"mailaddress", asText<&R::setMail_adress>},
    {"good_num", asInteger<&R::setGood_num>},
    {"mode", asText<&R::setUserMode>},
    {"icon", [](R& r, const kit::Value& e, std::string_view k) { r.setNewIconsArray(newestItems<UVIcon>(e[k], kNewIconKeys)); }},
    {"wp", [](R& r, const kit::Value& e, std::string_view k) { r.setNewWPsArray(newestItems<UVWallpaper>(e[k], kNewItemKeys)); }},
    {"st", [](R& r, const kit::Value& e, std::string_view k) { r.setNewSTsArray(newestItems<UVStamp>(e[k], kNewItemKeys)); }},
};

}  // namespace
}  // namespace user_fields

std::shared_ptr<UVUser> UVUser::fromReply(const kit::Value& entry, ReplyFields::Keys keys) {
    auto user = std::make_shared<UVUser>();
    // Keys are applied in the order given, and the result of fill is not checked.
    for (std::string_view key : keys) ReplyFields::fill(user_fields::kKeys, key, *user, entry);
    return user;
}
