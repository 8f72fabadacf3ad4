/*
 * Seeds recommended_users with members 1 to 6 in positions 1 to 6, modes cycling: 1 icon, 2 wp, 3
 * st, 4 icon.
 */
#include "CommunitySampleData.h"

#include "Store.h"

namespace service {

void seedCommunitySamples(Store& store) {
    constexpr const char* kModes[] = {"st", "icon", "wp"};
    constexpr int kMembers = 6;
    for (int user = 1; user <= kMembers; ++user)
        store.execute("INSERT INTO recommended_users (user_id, mode, position) VALUES (?, ?, ?)",
                      {user, kModes[user % 3], user});
}

}  // namespace service
