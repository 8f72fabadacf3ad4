#pragma once
// Merging a received page into a list file of the account folder, from any thread. Merges of one
// file run one at a time, each on a fresh read, so none loses another's additions; the whole
// array is written atomically. Entries are told apart by a non-empty text: friends by their
// "name", topics by the text itself; an entry without one is skipped. An empty stored list takes
// every other entry of the page; otherwise an entry is appended only when none stored (or
// appended before it) has its identity. A file that does not read as an array, or an array that
// a property list cannot hold (a null in an item), keeps its content; the merge then answers false.
#include <filesystem>
#include <string>

#include "foundation/Value.h"

namespace tcwb_lists {

// The identity an entry is told apart by; none for an entry without one.
using IdentityOf = const std::string* (*)(const kit::Value&);
const std::string* friendName(const kit::Value& item);
const std::string* topicText(const kit::Value& entry);

// Mutual friends' items, each with "head" holding its "headurl"; an item without that address
// stays without "head" (a property list holds no null).
kit::Array withHeads(kit::Array items);
bool mergeFriends(const std::filesystem::path& path, const kit::Array& items);
// `texts` are the topics' texts.
bool mergeTopics(const std::filesystem::path& path, const kit::Array& texts);

}  // namespace tcwb_lists
