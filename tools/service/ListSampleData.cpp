/*
 * Tops up the sample items of each kind to a fixed total by copying the pictures and attributes of
 * the kind's existing items in turn, then tags the first added items of each kind with one shared
 * "rainbow" tag. seedListSamples inserts the tag once and passes its id to seedTarget for each
 * target. A kind that has no items yet gets nothing added.
 */
#include "ListSampleData.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Store.h"

namespace service {
namespace {

struct ListTarget {
    const char* kind;
    int total;
    std::array<const char*, 6> nouns;
};

constexpr std::array<ListTarget, 3> kTargets{{
    {"icon", 135, {"Book", "Game", "Radio", "Photo", "Weather", "Compass"}},
    {"wp", 90, {"Meadow", "Lagoon", "Aurora", "Marble", "Desert", "Harbor"}},
    {"st", 90, {"Wink", "Hooray", "Bye", "Sleepy", "Wow", "Cheer"}},
}};
constexpr std::array kWords{"Lucky", "Quiet", "Velvet", "Golden", "Frosty", "Misty", "Cosmic"};
constexpr int kRainbowItems = 13;

// A date some hours before the first sample items', so the added items list after them.
std::string olderDate(int hours) {
    char text[32];
    // The month drops by one every 720 hours, the day by one every 24 hours (wrapping every 28
    // days), and the hour is hours % 24. For example, hours 25 gives day 27, hour 01 of the base
    // month.
    std::snprintf(text, sizeof text, "2013-%02d-%02d %02d:00:00", 5 - hours / 720, 28 - hours / 24 % 28, hours % 24);
    return text;
}

void seedTarget(Store& store, const ListTarget& target, std::int64_t rainbow) {
    const auto existing = store.query("SELECT image, full_image, category_id, color_id, height, is_match FROM items"
                                      " WHERE kind = ? ORDER BY id",
                                      {target.kind});
    // With no existing items there is no model to copy, and the modulo below would divide by zero.
    if (existing.empty()) return;
    const int start = static_cast<int>(existing.size());
    std::vector<std::int64_t> ids;
    // Only the indices from the current count up to the total are added. For example, 15 icons
    // gives indices 15 to 134, which is 120 new icons; a kind already at its total gets none.
    for (int i = start; i < target.total; ++i) {
        const kit::Dict& model = existing[static_cast<std::size_t>(i) % existing.size()];
        // The word changes with every item and the noun every seven. For i = 15 this gives
        // kWords[1] and nouns[2], which is "Quiet Radio".
        const std::string name = std::string(kWords[static_cast<std::size_t>(i) % kWords.size()]) + " " +
                                 target.nouns[static_cast<std::size_t>(i / 7) % target.nouns.size()];
        // The owners cycle through users 1 to 6. Only icons with i % 9 == 4 are gross. The first
        // added item is zero hours older, and each later one is an hour older.
        ids.push_back(store.execute(
            "INSERT INTO items (kind, user_id, name, image, full_image, category_id, color_id, is_gross, height,"
            " is_match, downloads, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {target.kind, i % 6 + 1, name, model["image"], model["full_image"], model["category_id"], model["color_id"],
             std::string(target.kind) == "icon" && i % 9 == 4, model["height"], model["is_match"], (i * 6151) % 883,
             olderDate(i - start)}));
    }
    // At most kRainbowItems of the added ids are tagged; a kind that gained fewer gets fewer tags.
    for (std::size_t n = 0; n < ids.size() && n < static_cast<std::size_t>(kRainbowItems); ++n)
        store.execute("INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)", {ids[n], rainbow});
}

}  // namespace

void seedListSamples(Store& store) {
    // The value returned by execute is used as the tag id for every kind.
    const auto rainbow = store.execute("INSERT INTO tags (name) VALUES (?)", {"rainbow"});
    for (const ListTarget& target : kTargets) seedTarget(store, target, rainbow);
}

}  // namespace service
