/*
 * Adds two users with fixed ids, has the first like the newest open icons, wallpapers and stamps,
 * and has the second post wallpapers copied from the lowest-id wallpaper; seedGridSamples runs
 * these steps in that order.
 */
#include "GridSampleData.h"

#include <cstdio>
#include <string>

#include "Store.h"

namespace service {
namespace {

constexpr int kLikedIcons = 75;
constexpr int kLikedWallpapers = 60;
constexpr int kLikedStamps = 8;
constexpr int kPostedWallpapers = 75;

void addUser(Store& store, int id, const char* name) {
    store.execute("INSERT INTO users (id, mail, password, name, image, created) VALUES (?, ?, '!', ?, '', ?)",
                  {id, std::string(name) + "@grids.tavelin.test", name, "2013-04-01 12:00:00"});
}

void like(Store& store, const char* kind, int count) {
    // Likes the `count` open items of `kind` with the highest ids; if fewer exist, fewer are
    // liked.
    store.execute(
        "INSERT INTO likes (user_id, item_id) SELECT ?, id FROM items WHERE kind = ? AND is_open = 1"
        " ORDER BY id DESC LIMIT ?",
        {kGridLikerID, kind, count});
}

// Item i is i hours older than the oldest sample date; its downloads and comments order the
// items otherwise: downloads rise with i in steps of 7 modulo 75, the first comments go to
// the oldest items.
void post(Store& store) {
    const kit::Dict model =
        store.queryRow("SELECT image, full_image, height FROM items WHERE kind = 'wp' ORDER BY id LIMIT 1");
    // With no wallpaper to copy, nothing is posted.
    if (model.empty()) return;
    for (int i = 0; i < kPostedWallpapers; ++i) {
        char created[32];
        // Each item is one hour older than the one before: i = 25 gives a day one lower and an
        // hour one lower than i = 0.
        std::snprintf(created, sizeof created, "2013-03-%02d %02d:00:00", 28 - i / 24, 23 - i % 24);
        const auto id = store.execute(
            "INSERT INTO items (kind, user_id, name, image, full_image, height, downloads, created)"
            " VALUES ('wp', ?, ?, ?, ?, ?, ?, ?)",
            {kGridPosterID, "Posted " + std::to_string(i + 1), model["image"], model["full_image"], model["height"],
             (i * 7) % kPostedWallpapers, std::string(created)});
        // Only the last three get comments: i = 72 gets 3, i = 73 gets 2, i = 74 gets 1.
        for (int n = 0; n < (i >= kPostedWallpapers - 3 ? kPostedWallpapers - i : 0); ++n)
            store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, 1, 'Nice', 1364000000)",
                          {id});
    }
}

}  // namespace

void seedGridSamples(Store& store) {
    addUser(store, kGridLikerID, "fumi");
    addUser(store, kGridPosterID, "gen");
    like(store, "icon", kLikedIcons);
    like(store, "wp", kLikedWallpapers);
    like(store, "st", kLikedStamps);
    // Posting after the likes keeps the new wallpapers out of the liked ones.
    post(store);
}

}  // namespace service
