#pragma once
// The sample news of demo (user 1): the notices list (two announcements, a direct message from aki
// and the examination results of demo's icons, wallpapers and stamps) and 25 user actions (likes,
// comments, replies and follows by the other users on all three kinds, and one type the application
// does not know), read and unread, the newest first, minutes to days apart.
namespace service {

class Store;

// Adds the news to a store whose accounts and items are seeded; runs inside the seeding transaction.
void seedNews(Store& store);

}  // namespace service
