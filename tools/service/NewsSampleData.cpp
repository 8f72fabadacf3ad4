/*
 * Seeds the news of user 1: eight notices, then kUserActions user actions, each dated a given
 * number of minutes before a fixed newest instant. demoItem picks the user's items by cycling
 * index, so entries about items need the item samples to be present first; without them the item
 * is null. add writes one News row per call.
 */
#include "NewsSampleData.h"

#include <array>
#include <string>

#include "Store.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"

namespace service {
namespace {

constexpr int kNewsUser = 1;
constexpr double kNewestNews = 1'372'633'200;  // 2013-07-01 00:00 UTC
constexpr int kUserActions = 25;

// The minutes are turned into seconds and subtracted from the newest instant, then formatted as
// the store's date text.
std::string minutesBefore(int minutes) {
    return kit::DateFormatter::format(kit::Date(kNewestNews - minutes * 60.0), "yyyy-MM-dd HH:mm:ss");
}

// Demo's `index`th item of the kind (cycling), or null when demo has none.
kit::Value demoItem(Store& store, const char* kind, int index) {
    // Ordered by id, so the same index always picks the same item, with the index wrapping around
    // the user's item count.
    const auto rows = store.query("SELECT id FROM items WHERE user_id = ? AND kind = ? ORDER BY id", {kNewsUser, kind});
    if (rows.empty()) return kit::Value();
    return rows[static_cast<std::size_t>(index) % rows.size()]["id"];
}

struct News {
    const char* type;
    kit::Value from;  // a user id, or null for the service
    kit::Value item;
    int status;
    const char* title;
    const char* text;
    const char* url;
    bool read;
};

void add(Store& store, const News& news, int minutes) {
    store.execute(
        "INSERT INTO news (user_id, type, from_user_id, item_id, status, title, text, url, is_read, created)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {kNewsUser, news.type, news.from, news.item, news.status, news.title, news.text, news.url, news.read,
         minutesBefore(minutes)});
}

}  // namespace

void seedNews(Store& store) {
    const News notices[] = {
        {"news", kit::Value(), kit::Value(), 0, "", "New starry wallpapers every day this week.",
         "https://www.tavelin.app/info/1", false},
        {"direct_message", 2, kit::Value(), 0, "Thanks for the icons",
         "I love your phone icon! Could you make a mail one?", "", false},
        {"icon_info", kit::Value(), demoItem(store, "icon", 0), 2, "", "", "", false},
        {"icon_info", kit::Value(), demoItem(store, "icon", 1), 3, "", "", "", true},
        {"wp_info", kit::Value(), demoItem(store, "wp", 0), 2, "", "", "", true},
        {"st_info", kit::Value(), demoItem(store, "st", 0), 3, "", "", "", false},
        {"st_info", kit::Value(), demoItem(store, "st", 1), 2, "", "", "", true},
        {"news", kit::Value(), kit::Value(), 0, "", "The service pauses on Sunday from 2:00 to 4:00.",
         "https://www.tavelin.app/info/2", true},
    };
    // The notices are 300 minutes apart, starting 20 minutes before the newest instant.
    for (int n = 0; n < static_cast<int>(std::size(notices)); ++n) add(store, notices[n], 20 + n * 300);

    constexpr std::array<const char*, 11> kTypes{"good_info",       "comment_info",    "follow_info",   "reply_info",
                                                 "wp_good_info",    "wp_comment_info", "wp_reply_info", "st_good_info",
                                                 "st_comment_info", "st_reply_info",   "campaign_info"};
    constexpr std::array<const char*, 3> kTexts{"Nice work!", "Where did you find these colours?", "Thank you!"};
    for (int n = 0; n < kUserActions; ++n) {
        // The types repeat every eleven actions, and the prefix decides which kind's item is
        // attached.
        const std::string type = kTypes[n % kTypes.size()];
        const char* kind = type.starts_with("wp_") ? "wp" : type.starts_with("st_") ? "st" : "icon";
        // Follows and campaigns carry no item. Only the comment and reply types carry a text.
        const bool aboutItem = type != "follow_info" && type != "campaign_info";
        const bool withText = type.find("comment") != std::string::npos || type.find("reply") != std::string::npos;
        // The senders cycle through users 2 to 6, and every third action (n % 3 == 2) is already
        // read.
        const News action{kTypes[n % kTypes.size()],
                          2 + n % 5,
                          aboutItem ? demoItem(store, kind, n) : kit::Value(),
                          0,
                          "",
                          withText ? kTexts[n % kTexts.size()] : "",
                          "",
                          n % 3 == 2};
        // The actions are 97 minutes apart from 5 minutes, so the first action is the newest news
        // of all and the actions interleave with the notices.
        add(store, action, 5 + n * 97);
    }
}

}  // namespace service
