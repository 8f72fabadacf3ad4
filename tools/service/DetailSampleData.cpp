#include "DetailSampleData.h"

#include "Store.h"

namespace service {

std::vector<std::int64_t> idsOf(Store& store, const char* kind) {
    std::vector<std::int64_t> ids;
    for (const auto& row : store.query("SELECT id FROM items WHERE kind = ? ORDER BY created DESC, id", {kind}))
        ids.push_back(row["id"].integerValue());
    return ids;
}

void addSampleComments(Store& store, std::int64_t itemID, std::size_t first, std::size_t count, double now) {
    for (std::size_t c = first; c < first + count && c < kSampleComments.size(); ++c)
        store.execute("INSERT INTO comments (item_id, user_id, text, created) VALUES (?, ?, ?, ?)",
                      {itemID, kSampleComments[c].user, kSampleComments[c].text, now - kSampleComments[c].age});
}

}  // namespace service
