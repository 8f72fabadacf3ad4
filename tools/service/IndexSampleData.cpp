/*
 * Seeds the index samples. It pads the users up to 50 with fan accounts that reuse existing
 * pictures and writes the weekly and total rankings. It then files every icon under the first icon
 * category and splits the icons between two colours, with those tagged "rainbow" taking the first
 * colour.
 */
#include "IndexSampleData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Store.h"

namespace service {
namespace {

constexpr int kWeeklyPlaces = 50;
constexpr int kTotalPlaces = 7;

// Users enough for 50 places, with the pictures of the first users (they cannot sign in: no
// password digest matches "!"), and follower counts of one to six digits.
void seedUserRankings(Store& store) {
    const auto existing = store.query("SELECT id, image FROM users ORDER BY id");
    // With no users at all nothing is ranked, though the category and colour steps in
    // seedIndexSamples still run.
    if (existing.empty()) return;
    std::vector<std::int64_t> users;
    for (const auto& row : existing) users.push_back(row["id"].integerValue());
    // Starts at the current user count, so with 50 or more users none is added.
    for (int n = static_cast<int>(users.size()); n < kWeeklyPlaces; ++n) {
        const std::string name = "fan" + std::to_string(n);
        // Pictures repeat the existing users' in turn: with 3 users, fan3 takes the first's and
        // fan4 the second's.
        const kit::Value& picture = existing[static_cast<std::size_t>(n) % existing.size()]["image"];
        users.push_back(store.execute("INSERT INTO users (mail, password, name, image, created) VALUES (?, '!', ?, ?, ?)",
                                      {name + "@ranking.tavelin.test", name, picture, "2013-05-01 12:00:00"}));
    }
    constexpr std::array<std::int64_t, 6> kFollowers{234567, 45678, 5678, 678, 78, 8};
    // Six follower tiers spread over 50 places (tier place*6/50), less place mod 3: place 0 has
    // 234567, place 9 has 45678, place 49 has 8 - 1 = 7.
    for (int place = 0; place < kWeeklyPlaces; ++place)
        store.execute("INSERT INTO user_rankings (scope, place, user_id, follower_num) VALUES ('weekly', ?, ?, ?)",
                      {place + 1, users[static_cast<std::size_t>(place)],
                       kFollowers[static_cast<std::size_t>(place) * kFollowers.size() / kWeeklyPlaces] - place % 3});
    // Total places take the first seven users in reverse, place 1 being users[6], with tier counts
    // tripled: place 7 gets 234567 * 3.
    for (int place = 0; place < kTotalPlaces; ++place)
        store.execute("INSERT INTO user_rankings (scope, place, user_id, follower_num) VALUES ('total', ?, ?, ?)",
                      {place + 1, users[static_cast<std::size_t>(kTotalPlaces - 1 - place)],
                       kFollowers[static_cast<std::size_t>(place) % kFollowers.size()] * 3});
}

}  // namespace

void seedIndexSamples(Store& store) {
    seedUserRankings(store);
    const auto first = store.queryRow("SELECT id FROM categories WHERE kind = 'icon' ORDER BY position, id");
    if (first.empty()) return;
    store.execute("UPDATE items SET category_id = ? WHERE kind = 'icon'", {first["id"]});
    const auto colours = store.query("SELECT id FROM colors ORDER BY position, id LIMIT 2");
    if (colours.size() < 2) return;
    // Every icon takes the second colour first and the "rainbow" icons are then moved to the
    // first, so these two updates must run in this order.
    store.execute("UPDATE items SET color_id = ? WHERE kind = 'icon'", {colours[1]["id"]});
    store.execute("UPDATE items SET color_id = ? WHERE kind = 'icon' AND id IN (SELECT item_id FROM item_tags"
                  " JOIN tags ON tags.id = item_tags.tag_id WHERE tags.name = 'rainbow')",
                  {colours[0]["id"]});
}

}  // namespace service
