/*
 * Keeps one-way blocks between users and answers whether one exists. A block also removes the
 * follows between the two users in both directions.
 */
#include "Blocks.h"

#include "Store.h"

namespace service {

bool blocks(Store& store, long long owner, long long user) {
    // Checks one direction only: `owner` blocking `user` says nothing about the reverse.
    return !store.queryRow("SELECT 1 AS found FROM blocks WHERE user_id = ? AND block_id = ?", {owner, user}).empty();
}

void setBlock(Store& store, long long blocker, long long blocked, bool block) {
    // Unblocking deletes only the block row. Follows removed by the block stay removed.
    if (!block) {
        store.execute("DELETE FROM blocks WHERE user_id = ? AND block_id = ?", {blocker, blocked});
        return;
    }
    store.execute("INSERT OR IGNORE INTO blocks (user_id, block_id) VALUES (?, ?)", {blocker, blocked});
    // The numbered parameters use both ids twice, so follows in either direction are deleted.
    store.execute("DELETE FROM follows WHERE (user_id = ?1 AND follow_id = ?2) OR (user_id = ?2 AND follow_id = ?1)",
                  {blocker, blocked});
}

}  // namespace service
