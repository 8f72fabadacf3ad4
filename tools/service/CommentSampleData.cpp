#include "CommentSampleData.h"

#include <array>
#include <cstdint>

#include "Store.h"
#include "foundation/Date.h"

namespace service {
namespace {

constexpr int kDemoUser = 1;
constexpr int kCommentingUsers = 6;

constexpr std::array<const char*, 9> kTexts{
    "Love the colours!",
    "Using it on my home screen right now.",
    "Could you make a matching wallpaper? The pastel one would go really well with this, and a stamp too.",
    "Cute",
    "Nice work.",
    "Second time I come back to this one.",
    "すてきなアイコンですね！",
    "Thanks!",
    "How did you draw the outline?",
};

// The id of the item of the kind at `position` by age (newest first; negative counts from the oldest).
std::int64_t itemAt(Store& store, const char* kind, int position) {
    const auto rows = store.query("SELECT id FROM items WHERE kind = ? AND is_open = 1 ORDER BY created DESC, id", {kind});
    if (rows.empty()) return 0;
    const auto size = static_cast<int>(rows.size());
    const int index = position < 0 ? size + position : position;
    if (index < 0 || index >= size) return 0;
    return rows[static_cast<std::size_t>(index)]["id"].integerValue();
}

std::int64_t addComment(Store& store, std::int64_t item, int user, const char* text, double created) {
    return store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                         {item, user, text, created});
}

void addReply(Store& store, std::int64_t comment, std::int64_t answered, int answeredUser) {
    store.execute("INSERT INTO comment_replies (comment_id, reply_to, reply_user_id) VALUES (?, ?, ?)",
                  {comment, answered, answeredUser});
}

// `count` comments on the item, the oldest first, 47 minutes apart and ending 3 minutes ago;
// every fifth by demo; every seventh and the last, when by another, a reply to demo's latest one.
void seedList(Store& store, std::int64_t item, int count, double now) {
    std::int64_t demoComment = 0;
    for (int i = 0; i < count; ++i) {
        const double created = now - 180 - (count - 1 - i) * 47.0 * 60;
        const int user = i % 5 == 0 ? kDemoUser : 2 + i % (kCommentingUsers - 1);
        const auto id = addComment(store, item, user, kTexts[static_cast<std::size_t>(i) % kTexts.size()], created);
        if (user == kDemoUser) {
            demoComment = id;
        } else if ((i % 7 == 6 || i == count - 1) && demoComment != 0) {
            addReply(store, id, demoComment, kDemoUser);
        }
    }
}

}  // namespace

void seedComments(Store& store) {
    const double now = kit::Date::now().timeIntervalSince1970();
    if (const auto icon = itemAt(store, "icon", 3)) seedList(store, icon, kCommentedIconComments, now);
    if (const auto wallpaper = itemAt(store, "wp", -1)) seedList(store, wallpaper, 3, now);
    if (const auto stamp = itemAt(store, "st", -1)) seedList(store, stamp, 4, now);
}

}  // namespace service
