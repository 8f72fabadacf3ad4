#pragma once
// The sample comment lists: the fourth newest icon has 45 comments (three pages), among them
// demo's own and replies to demo; the oldest wallpaper and the oldest stamp have a few, one of
// them a reply. The third newest icon keeps none. Dated from minutes to weeks before the
// service's clock at seeding.
namespace service {

class Store;

inline constexpr int kCommentedIconComments = 45;

// Adds the comments to a store whose items are seeded; runs inside the seeding transaction.
void seedComments(Store& store);

}  // namespace service
