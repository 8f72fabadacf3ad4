#pragma once
// Merging a received page into a list file of the account folder, from any thread. Merges of one
// file run one at a time, each on a fresh read, so none loses another's additions; the whole
// array is written atomically. An empty stored list takes the whole page; otherwise an entry is
// appended only when none stored (or appended before it) equals it: friends by their "name",
// topics by their text. A file that does not read as an array, or an array that a property list
// cannot hold (a null in an item), keeps its content; the merge then answers false.
#include <filesystem>

#include "foundation/Value.h"

namespace tcwb_lists {

bool mergeFriends(const std::filesystem::path& path, const kit::Array& items);
// `texts` are the topics' texts.
bool mergeTopics(const std::filesystem::path& path, const kit::Array& texts);

}  // namespace tcwb_lists
