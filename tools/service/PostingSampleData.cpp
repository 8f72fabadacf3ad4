/*
 * Tops up the tags table to 45 from a fixed list of names and raises one sample member's status,
 * so the pickers have unused tags and a member outside review.
 */
#include "PostingSampleData.h"

#include <array>

#include "Store.h"

namespace service {

void seedPostingSamples(Store& store) {
    constexpr std::array kMoreTags{"sky",    "sea",     "forest", "city",    "star",   "moon",    "sun",
                                   "rain",   "snow",    "autumn", "spring",  "dog",    "bird",    "fish",
                                   "food",   "sweets",  "coffee", "music",   "game",   "sport",   "travel",
                                   "heart",  "smile",   "dot",    "stripe",  "check",  "mono",    "gold",
                                   "silver", "vintage", "kawaii", "minimal", "bright", "glitter", "neon"};
    constexpr long long kTags = 45;
    for (const char* tag : kMoreTags) {
        // The count is read before each insert, so 10 existing tags get 35 more and a table
        // already at 45 gets none.
        if (store.queryRow("SELECT COUNT(*) AS count FROM tags")["count"].integerValue() >= kTags) break;
        // A name already present is skipped without raising the count, so the next name is tried.
        store.execute("INSERT OR IGNORE INTO tags (name) VALUES (?)", {tag});
    }
    store.execute("UPDATE users SET status = 'premium' WHERE mail = 'dan@tavelin.test'");
}

}  // namespace service
