#include "IconSampleData.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Store.h"
#include "foundation/Date.h"

namespace service {
namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;

struct SampleComment {
    int user;
    const char* text;
    double age;  // seconds before the service's clock at seeding
};

const std::array<SampleComment, 8> kComments{{
    {2, "Love the colours!", 90},
    {3, "Using it on my home screen right now.", 25 * kMinute},
    {1, "Thanks, everyone!", 3 * kHour},
    {4, "Could you make a matching wallpaper? The pastel one would go really well with it.", 5 * kHour},
    {5, "Cute", 20 * kHour},
    {6, "Nice work.", 2 * kDay},
    {2, "Second time I come back to this one.", 3 * kDay},
    {3, "First!", 9 * kDay},
}};

std::vector<std::int64_t> idsOf(Store& store, const char* kind) {
    std::vector<std::int64_t> ids;
    for (const auto& row : store.query("SELECT id FROM items WHERE kind = ? ORDER BY created DESC, id", {kind}))
        ids.push_back(row["id"].integerValue());
    return ids;
}

}  // namespace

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
    for (std::size_t c = 0; c < kComments.size(); ++c)
        store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                      {icons[0], kComments[c].user, kComments[c].text, now - kComments[c].age});
    for (std::size_t c = 0; c < 3; ++c)
        store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                      {icons[1], kComments[c + 1].user, kComments[c + 1].text, now - kComments[c + 1].age});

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
