/*
 * Adds the demo user's unpublished items of each kind, two groups of sample users for name search,
 * and one follow by demo. The items copy the picture fields of their kind's first item. The users
 * take turns with the pictures of up to six existing users.
 */
#include "MyListsSampleData.h"

#include <string>

#include "Store.h"

namespace service {
namespace {

constexpr long long kDemoID = 1;
constexpr const char* kKinds[] = {"icon", "wp", "st"};

// `count` items of demo's of the kind, pictured as the kind's first item, named `prefix` and n.
void addOwnItems(Store& store, const char* kind, const std::string& prefix, int count, bool inReview) {
    const kit::Dict model = store.queryRow(
        "SELECT image, full_image, height, is_match FROM items WHERE kind = ? ORDER BY id LIMIT 1", {kind});
    // A kind with no items gets no private or waiting samples.
    if (model.empty()) return;
    // The created date puts n after a fixed zero, so it stays a valid day only while count is at
    // most 9.
    for (int n = 1; n <= count; ++n)
        store.execute(
            "INSERT INTO items (kind, user_id, name, image, full_image, height, is_match, is_open, in_review, created)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
            {kind, kDemoID, prefix + " " + std::to_string(n), model["image"], model["full_image"], model["height"],
             model["is_match"], inReview ? 1 : 0, "2013-06-0" + std::to_string(n) + " 12:00:00"});
}

// `count` users named `name` and n, pictured as the sample users in turn.
void addNamedUsers(Store& store, const std::string& name, int count) {
    // Only users with a picture are read. Since n starts at 1, the first new user takes the second
    // picture when there are several.
    const auto pictures = store.query("SELECT image FROM users WHERE image != '' ORDER BY id LIMIT 6");
    for (int n = 1; n <= count; ++n) {
        // With no pictured users, every new user gets an empty picture.
        const kit::Value picture =
            pictures.empty() ? kit::Value("") : pictures[static_cast<std::size_t>(n) % pictures.size()]["image"];
        const std::string handle = name + std::to_string(n);
        // The mail handle joins the name and n without a space, while the display name has one,
        // such as "Sora 1".
        store.execute("INSERT INTO users (mail, password, name, image, created) VALUES (?, '!', ?, ?, ?)",
                      {handle + "@search.tavelin.test", name + " " + std::to_string(n), picture,
                       "2013-05-01 12:00:00"});
    }
}

}  // namespace

void seedMyListsSamples(Store& store) {
    for (const char* kind : kKinds) {
        const std::string noun = std::string(kind) == "wp" ? "wallpaper" : std::string(kind) == "st" ? "stamp" : "icon";
        addOwnItems(store, kind, "Private " + noun, kPrivateSamplesPerKind, false);
        addOwnItems(store, kind, "Waiting " + noun, kWaitingSamplesPerKind, true);
    }
    addNamedUsers(store, "Sora", 20);
    addNamedUsers(store, "Yuki", 21);
    // The SELECT adds one follow from demo for each user named exactly "Yuki 1", and none if there
    // is no such user.
    store.execute(
        "INSERT INTO follows (user_id, follow_id, created) SELECT ?, id, '2013-05-02 12:00:00' FROM users"
        " WHERE name = 'Yuki 1'",
        {kDemoID});
}

}  // namespace service
