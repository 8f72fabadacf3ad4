#include "IconSampleData.h"

#include <cstdint>
#include <vector>

#include "DetailSampleData.h"
#include "Store.h"
#include "foundation/Date.h"

namespace service {

void seedIconDetails(Store& store) {
    const auto icons = idsOf(store, "icon");
    const auto wallpapers = idsOf(store, "wp");
    if (icons.size() < 5 || wallpapers.size() < 6) return;
    const double now = kit::Date::now().timeIntervalSince1970();

    for (std::size_t i = 0; i < icons.size(); ++i) {
        const char* description = i % 4 == 2 ? "" : "A simple icon for your home screen. Tap \"Set up link\" to use it.";
        store.execute("INSERT INTO item_details (item_id, description, open_status, views) VALUES (?, ?, ?, ?)",
                      {icons[i], description, i == 4 ? 1 : 0, static_cast<long long>((i * 37) % 400 + 10)});
    }

    // Comments: 8 on the newest icon, 3 on the second, none elsewhere.
    addSampleComments(store, icons[0], 0, kSampleComments.size(), now);
    addSampleComments(store, icons[1], 1, 3, now);

    // Related wallpapers: 6 for the newest icon, 2 for the second.
    for (std::size_t w = 0; w < 6; ++w)
        store.execute("INSERT INTO related_items (item_id, related_id, position) VALUES (?, ?, ?)",
                      {icons[0], wallpapers[w], static_cast<long long>(w)});
    for (std::size_t w = 0; w < 2; ++w)
        store.execute("INSERT INTO related_items (item_id, related_id, position) VALUES (?, ?, ?)",
                      {icons[1], wallpapers[w + 2], static_cast<long long>(w)});

    // Four tags on the third icon.
    store.execute("DELETE FROM item_tags WHERE item_id = ?", {icons[2]});
    for (const auto& tag : store.query("SELECT id FROM tags ORDER BY id LIMIT 4"))
        store.execute("INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)", {icons[2], tag["id"]});

    // A private icon of its own, kept out of every list (the fifth is under examination, above).
    const auto secret = store.execute(
        "INSERT INTO items (kind, user_id, name, image, category_id, color_id, is_open, created)"
        " SELECT kind, 2, ?, image, category_id, color_id, 0, created FROM items WHERE id = ?",
        {kPrivateIconName, icons[0]});
    store.execute("INSERT INTO item_details (item_id, description) VALUES (?, '')", {secret});
}

}  // namespace service
