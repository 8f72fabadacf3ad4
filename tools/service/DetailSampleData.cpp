/*
 * Helpers the sample seeding calls to give items already in the store their details, related
 * items, tags, private copies and comments. The item ids they take come from idsOf, newest first,
 * with items of the same date in ascending id order.
 */
#include "DetailSampleData.h"

#include <algorithm>

#include "Store.h"

namespace service {

std::vector<std::int64_t> idsOf(Store& store, const char* kind) {
    std::vector<std::int64_t> ids;
    for (const auto& row : store.query("SELECT id FROM items WHERE kind = ? ORDER BY created DESC, id", {kind}))
        ids.push_back(row["id"].integerValue());
    return ids;
}

void addItemDetails(Store& store, const std::vector<std::int64_t>& items, const char* description) {
    // For index i, i % 4 == 2 empties the description (i = 2, 6, 10…), only i == 4 gets
    // open_status 1, and the views are (i × 37) mod 400 + 10, so index 11 gets 407 mod 400 + 10 =
    // 17.
    for (std::size_t i = 0; i < items.size(); ++i)
        store.execute("INSERT INTO item_details (item_id, description, open_status, views) VALUES (?, ?, ?, ?)",
                      {items[i], i % 4 == 2 ? "" : description, i == 4 ? 1 : 0,
                       static_cast<long long>((i * 37) % 400 + 10)});
}

void addRelatedItems(Store& store, std::int64_t itemID, const std::vector<std::int64_t>& related, std::size_t first,
                     std::size_t count) {
    // Stops at the end of `related`, so a first or count reaching past it adds fewer rows;
    // positions restart at 0 for each item.
    for (std::size_t r = 0; r < count && first + r < related.size(); ++r)
        store.execute("INSERT INTO related_items (item_id, related_id, position) VALUES (?, ?, ?)",
                      {itemID, related[first + r], static_cast<long long>(r)});
}

void setFourTags(Store& store, std::int64_t itemID) {
    // Removing the item's tags first leaves only the four lowest-id tags, or fewer when the tags
    // table has fewer.
    store.execute("DELETE FROM item_tags WHERE item_id = ?", {itemID});
    for (const auto& tag : store.query("SELECT id FROM tags ORDER BY id LIMIT 4"))
        store.execute("INSERT OR IGNORE INTO item_tags (item_id, tag_id) VALUES (?, ?)", {itemID, tag["id"]});
}

std::int64_t addPrivateCopy(Store& store, std::int64_t itemID, const char* name) {
    // Copies the row of itemID except its owner (user 2), its name and is_open (0); the copy then
    // gets a detail row with an empty description.
    const auto secret = store.execute(
        "INSERT INTO items (kind, user_id, name, image, full_image, category_id, color_id, height, is_open, created)"
        " SELECT kind, 2, ?, image, full_image, category_id, color_id, height, 0, created FROM items WHERE id = ?",
        {name, itemID});
    store.execute("INSERT INTO item_details (item_id, description) VALUES (?, '')", {secret});
    return secret;
}

void addSampleComments(Store& store, std::int64_t itemID, std::size_t first, std::size_t count, double now) {
    // A first past the end adds nothing, and count is cut to what remains: first 6 with count 5
    // adds the last two of the eight.
    if (first >= kSampleComments.size()) return;
    addComments(store, itemID, std::span(kSampleComments).subspan(first, std::min(count, kSampleComments.size() - first)),
                now);
}

void addComments(Store& store, std::int64_t itemID, std::span<const SampleComment> comments, double now) {
    // Each comment is dated now minus its age, so an age of 3 hours gives now − 10800.
    for (const auto& comment : comments)
        store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                      {itemID, comment.user, comment.text, now - comment.age});
}

}  // namespace service
