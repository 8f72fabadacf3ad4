/*
 * Turns one news-list reply entry into a UVNews record. fromReply reads the entry's own fields and
 * the sender under "from", then asks targetKeyOf which object holds the target item. The type must
 * therefore be set before that lookup. Names and images go through the converting setters.
 */
#include "core/UVNews.h"

#include <algorithm>

#include "core/ReplyFields.h"

std::string_view UVNews::targetKeyOf(const UVText& type) {
    static constexpr std::string_view kWallpaperTypes[] = {"wp_info", "wp_good_info", "wp_comment_info",
                                                           "wp_reply_info"};
    static constexpr std::string_view kStampTypes[] = {"st_info", "st_good_info", "st_comment_info", "st_reply_info"};
    // A nil type matches neither list and so falls to "icon". For example, "st_good_info" gives
    // "st", and an unlisted type such as "follow" gives "icon".
    auto among = [&](const auto& types) { return type && std::ranges::find(types, *type) != std::end(types); };
    if (among(kWallpaperTypes)) return "wp";
    if (among(kStampTypes)) return "st";
    return "icon";
}

std::shared_ptr<UVNews> UVNews::fromReply(const kit::Value& entry) {
    using namespace ReplyFields;
    auto news = std::make_shared<UVNews>();
    news->setType(text(entry, "type"));
    news->setNews_id(id(entry, "id"));
    const kit::Value& from = entry["from"];
    news->setFrom_id(id(from, "id"));
    news->setNewsFromName(text(from, "name"));
    news->setNewsFromImage(text(from, "image"));
    const std::string_view key = targetKeyOf(news->type());
    const kit::Value& target = entry[key];
    news->setStatus(fitted<int>(integer(target, "status")));
    news->setTo_id(id(target, "id"));
    news->setNewsToName(text(target, "name"));
    news->setNewsToImage(text(target, "image"));
    // Only icon targets carry the gloss flag; wallpaper and stamp entries keep 0.
    news->setTo_option(key == "icon" ? fitted<int>(integer(target, "is_gross")) : 0);
    news->setDate(text(entry, "created"));
    news->setDescription(text(entry, "description"));
    news->setUrl(text(entry, "url"));
    news->setIs_read(fitted<int>(integer(entry, "is_read")));
    return news;
}
