/*
 * Deletes items, home-page captures, profile pictures and whole accounts from the store, deleting
 * or clearing the rows that name them and removing a stored picture once no remaining row shows
 * it. removeAccount builds on the others: it removes the user's items and captures through
 * removeItem and removeCapture, so that their dependent rows and pictures go with them, and then
 * drops or clears the rows that name the user.
 */
#include "Removal.h"

#include <string>

#include "Pictures.h"
#include "Store.h"

namespace service {

void removeItem(Store& store, std::int64_t id) {
    // The picture names are read before the row is deleted, since they are needed afterwards.
    const kit::Dict item = store.queryRow("SELECT image, full_image FROM items WHERE id = ?", {id});
    // Replies are deleted before comments because their subquery finds them through the item's
    // comments.
    for (const char* sql : {"DELETE FROM item_tags WHERE item_id = ?", "DELETE FROM attention_items WHERE item_id = ?",
                            "DELETE FROM item_details WHERE item_id = ?",
                            "DELETE FROM comment_replies WHERE comment_id IN (SELECT id FROM comments WHERE item_id = ?)",
                            "DELETE FROM comments WHERE item_id = ?", "DELETE FROM likes WHERE item_id = ?",
                            "DELETE FROM related_items WHERE item_id = ?1 OR related_id = ?1",
                            "UPDATE reports SET item_id = NULL WHERE item_id = ?",
                            "UPDATE shortcuts SET item_id = NULL WHERE item_id = ?",
                            "UPDATE news SET item_id = NULL WHERE item_id = ?", "DELETE FROM items WHERE id = ?"})
        store.execute(sql, {id});
    for (const char* column : {"image", "full_image"}) {
        const std::string picture = item[column].stringValue();
        // This runs after the item's row is gone, so the item itself no longer counts as showing
        // the picture; another item sharing it keeps it.
        if (store.queryRow("SELECT 1 AS shown FROM items WHERE image = ?1 OR full_image = ?1", {picture}).empty())
            removePicture(store, picture);
    }
}

void removeCapture(Store& store, std::int64_t id) {
    const std::string image = store.queryRow("SELECT image FROM home_images WHERE id = ?", {id})["image"].stringValue();
    store.execute("DELETE FROM home_image_likes WHERE home_image_id = ?", {id});
    store.execute("DELETE FROM home_images WHERE id = ?", {id});
    removePicture(store, image);
    // The thumbnail's name is built from the id: capture 42 has capture_42_thumb.png.
    removePicture(store, "capture_" + std::to_string(id) + "_thumb.png");
}

void removeProfilePicture(Store& store, std::int64_t user) {
    const std::string image = store.queryRow("SELECT image FROM users WHERE id = ?", {user})["image"].stringValue();
    // Clearing the user's image first keeps this user out of the check below, so only other users
    // sharing the name keep the picture.
    store.execute("UPDATE users SET image = '' WHERE id = ?", {user});
    if (store.queryRow("SELECT 1 AS shown FROM users WHERE image = ?", {image}).empty()) removePicture(store, image);
}

void removeUnshownProfilePictures(Store& store) {
    // Pictures named like profile icons that are no longer any user's image are removed.
    for (const auto& row : store.query("SELECT name FROM pictures WHERE name GLOB 'user_icon_*'"
                                       " AND name NOT IN (SELECT image FROM users)"))
        removePicture(store, row["name"].stringValue());
}

void removeAccount(Store& store, std::int64_t user) {
    for (const auto& item : store.query("SELECT id FROM items WHERE user_id = ?", {user}))
        removeItem(store, item["id"].integerValue());
    for (const auto& capture : store.query("SELECT id FROM home_images WHERE user_id = ?", {user}))
        removeCapture(store, capture["id"].integerValue());
    // Runs before the users row is deleted, since it reads the image name from that row.
    removeProfilePicture(store, user);
    // ?1 binds the user to both sides of an OR; replies and session logins are deleted before the
    // comments and sessions that their subqueries read.
    for (const char* sql : {
             "DELETE FROM comment_replies WHERE reply_user_id = ?1"
             " OR comment_id IN (SELECT id FROM comments WHERE user_id = ?1)",
             "DELETE FROM comments WHERE user_id = ?",
             "DELETE FROM likes WHERE user_id = ?",
             "DELETE FROM home_image_likes WHERE user_id = ?",
             "DELETE FROM follows WHERE user_id = ?1 OR follow_id = ?1",
             "DELETE FROM blocks WHERE user_id = ?1 OR block_id = ?1",
             "DELETE FROM news WHERE user_id = ?1 OR from_user_id = ?1",
             "DELETE FROM user_rankings WHERE user_id = ?",
             "DELETE FROM recommended_users WHERE user_id = ?",
             "DELETE FROM profiles WHERE user_id = ?",
             "DELETE FROM social_accounts WHERE user_id = ?",
             "DELETE FROM session_logins WHERE token_hash IN (SELECT token_hash FROM sessions WHERE user_id = ?)",
             "DELETE FROM sessions WHERE user_id = ?",
             "UPDATE devices SET user_id = NULL WHERE user_id = ?",
             "UPDATE shortcuts SET user_id = NULL WHERE user_id = ?",
             "UPDATE reports SET user_id = NULL WHERE user_id = ?",
             "UPDATE user_reports SET user_id = NULL WHERE user_id = ?",
             "UPDATE user_reports SET target_user_id = NULL WHERE target_user_id = ?",
             "DELETE FROM users WHERE id = ?",
         })
        store.execute(sql, {user});
}

}  // namespace service
