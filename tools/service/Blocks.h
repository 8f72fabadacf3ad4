#pragma once
// What a block does: a user blocked by another follows, comments on, answers and likes nothing of
// the blocker's, and a block ends the follows between the two, both ways. Every route that follows,
// comments, answers a comment or likes asks here first.
#include "foundation/Value.h"

namespace service {

class Store;

// The refusal of a blocked user's follow, comment, answer or like.
inline constexpr const char* kBlockedText = "This user does not allow it.";

// Whether `owner` blocks `user`.
bool blocks(Store& store, long long owner, long long user);

// `blocker` blocks `blocked`, whose follows with `blocker` end (both ways), or unblocks them; run
// inside a transaction.
void setBlock(Store& store, long long blocker, long long blocked, bool block);

}  // namespace service
