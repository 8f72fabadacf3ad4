/*
 * Has users 2 to 5 like the lowest-id icon, if any icon exists, and has user 1 block users 4 and
 * 5.
 */
#include "UserListSampleData.h"

#include "Blocks.h"
#include "Store.h"

namespace service {

void seedUserListSamples(Store& store) {
    const kit::Dict icon = store.queryRow("SELECT id FROM items WHERE kind = 'icon' ORDER BY id LIMIT 1");
    if (!icon.empty())
        for (long long user : {2, 3, 4, 5})
            store.execute("INSERT OR IGNORE INTO likes (user_id, item_id) VALUES (?, ?)", {user, icon["id"]});
    for (long long blocked : {4, 5}) setBlock(store, 1, blocked, true);
}

}  // namespace service
