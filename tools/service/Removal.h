#pragma once
// What goes when a user deletes something: an item, a capture, a profile picture, or the whole
// account. A withdrawn account leaves nothing of the person behind: its items, comments, likes,
// captures, pictures, profile, follows, blocks, news and sessions go with it and its page no longer
// exists; the shortcuts, reports and devices it made and the reports about it stay for the service
// without its id. No row is left naming a removed id (ids are not given again, Store.h). Each runs
// inside a transaction.
#include <cstdint>

namespace service {

class Store;

// The item with its tags, details, comments, likes, places in lists and its pictures (those no
// other item shows); the reports, shortcuts and news that name it stay without its id.
void removeItem(Store& store, std::int64_t id);

// The capture with the likes that name it and its pictures.
void removeCapture(Store& store, std::int64_t id);

// The user's profile picture: the user shows none, and the picture goes unless another user shows
// it. A replaced picture goes this way too.
void removeProfilePicture(Store& store, std::int64_t user);

// Profile pictures no user shows, as a version that kept replaced and removed ones left them.
void removeUnshownProfilePictures(Store& store);

// The user and everything of theirs; others' replies to their comments stay as plain comments.
void removeAccount(Store& store, std::int64_t user);

}  // namespace service
