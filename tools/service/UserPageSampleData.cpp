/*
 * Seeds the user-page samples. haru gets a generated picture, a full profile, three generated
 * captures with likes, and public items moved over from user 6. iku gets a profile with no gender
 * and no country, and no picture. Captures and their likes go in slot by slot, and the moved items
 * come from whatever public items user 6 already owns.
 */
#include "UserPageSampleData.h"

#include <string>

#include "Pictures.h"
#include "Store.h"

namespace service {
namespace {

constexpr int kPageUserWallpapers = 4;
constexpr int kPageUserStamps = 3;
constexpr int kCaptures = 3;

// Every page user shares one created time and a mail made of the name and a fixed domain.
void addPageUser(Store& store, int id, const char* name, const std::string& image) {
    store.execute("INSERT INTO users (id, mail, password, name, image, created) VALUES (?, ?, '!', ?, ?, ?)",
                  {id, std::string(name) + "@pages.tavelin.test", name, image, "2013-05-01 12:00:00"});
}

constexpr int kEmi = 6;

// `count` public items of `kind` become the user's: emi's oldest, so that the totals of the item
// lists stay as they were.
void takeOverItems(Store& store, const char* kind, int count) {
    // Moves at most count of user 6's oldest public items of this kind; if fewer exist, fewer
    // move.
    store.execute(
        "UPDATE items SET user_id = ? WHERE id IN (SELECT id FROM items WHERE kind = ? AND user_id = ?"
        " AND is_open = 1 ORDER BY created, id LIMIT ?)",
        {kPageUserID, kind, kEmi, count});
}

}  // namespace

void seedUserPageSamples(Store& store) {
    addGeneratedPicture(store, "user_71.png", 114, 114, 0x6A9FD8FF);
    addPageUser(store, kPageUserID, "haru", "user_71.png");
    store.execute("INSERT INTO profiles (user_id, gender_status, country, description, url) VALUES (?, 2, 'JP', ?, ?)",
                  {kPageUserID, "Home screens in blue. Say hello!", "https://haru.tavelin.test/"});
    for (int slot = 0; slot < kCaptures; ++slot) {
        const std::string image = "home_page_" + std::to_string(slot + 1) + ".png";
        // Each slot shifts the colour by 0x1000, so each capture gets its own generated picture.
        addGeneratedPicture(store, image, 320, 480, 0x3B7DD8FF + static_cast<unsigned>(slot) * 0x1000);
        const auto id = store.execute("INSERT INTO home_images (user_id, image, position) VALUES (?, ?, ?)",
                                      {kPageUserID, image, slot});
        // Liked 5, 6 and 7 times: demo likes the first alone, others the rest.
        if (slot == 0) store.execute("INSERT INTO home_image_likes (user_id, home_image_id) VALUES (1, ?)", {id});
        // LIMIT is 4 for slot 0, which demo's like makes 5, and 5 + slot after that, so slots 1
        // and 2 get 6 and 7. The likers are the lowest ids other than 1 and haru, so the counts
        // hold only while that many users exist.
        store.execute("INSERT INTO home_image_likes (user_id, home_image_id) SELECT id, ? FROM users"
                      " WHERE id NOT IN (1, ?) ORDER BY id LIMIT ?",
                      {id, kPageUserID, slot == 0 ? 4 : 5 + slot});
    }
    takeOverItems(store, "icon", kPageUserIcons);
    takeOverItems(store, "wp", kPageUserWallpapers);
    takeOverItems(store, "st", kPageUserStamps);

    // iku's empty image name makes "/user/detail" send an empty image.
    addPageUser(store, kBarePageUserID, "iku", "");
    store.execute("INSERT INTO profiles (user_id, gender_status, country) VALUES (?, 0, '0')", {kBarePageUserID});
}

}  // namespace service
