#include "StampSampleData.h"

#include <cstdint>
#include <vector>

#include "DetailSampleData.h"
#include "Store.h"
#include "foundation/Date.h"

namespace service {

void seedStampDetails(Store& store) {
    const auto stamps = idsOf(store, "st");
    if (stamps.size() < 8) return;
    const double now = kit::Date::now().timeIntervalSince1970();

    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const char* description = i % 4 == 2 ? "" : "A stamp for your messages. Tap \"Use\" to send it.";
        store.execute("INSERT INTO item_details (item_id, description, open_status, views) VALUES (?, ?, ?, ?)",
                      {stamps[i], description, i == 4 ? 1 : 0, static_cast<long long>((i * 29) % 300 + 5)});
    }

    // Comments: 8 on the newest stamp, 5 on the second, none elsewhere.
    addSampleComments(store, stamps[0], 0, kSampleComments.size(), now);
    addSampleComments(store, stamps[1], 0, 5, now);

    // Six related stamps for the newest.
    for (std::size_t s = 0; s < 6; ++s)
        store.execute("INSERT INTO related_items (item_id, related_id, position) VALUES (?, ?, ?)",
                      {stamps[0], stamps[s + 2], static_cast<long long>(s)});

    // Four tags on the third stamp.
    store.execute("DELETE FROM item_tags WHERE item_id = ?", {stamps[2]});
    for (const auto& tag : store.query("SELECT id FROM tags ORDER BY id LIMIT 4"))
        store.execute("INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)", {stamps[2], tag["id"]});

    // A private stamp of its own (the fifth is under examination, above).
    const auto secret = store.execute(
        "INSERT INTO items (kind, user_id, name, image, category_id, color_id, is_open, created)"
        " SELECT kind, 2, ?, image, category_id, color_id, 0, created FROM items WHERE id = ?",
        {kPrivateStampName, stamps[0]});
    store.execute("INSERT INTO item_details (item_id, description) VALUES (?, '')", {secret});
}

}  // namespace service
