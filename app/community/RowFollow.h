#pragma once
// Following or unfollowing the user of a list row (the user lists and the recommended users): an
// unfollow ("/user/unfollow") when the user's `is_follow` is 1, else a follow ("/user/follow"),
// with `target_user_id`; the finish name carries the row ("FollowConnectionDidReceivesData 3")
// so that several rows may wait at once, and the fail names are shared per action. The reply is
// handled even when it comes while the screen is away. Its screen offers the two finish handlers.
#include <memory>
#include <string>
#include <vector>

#include "core/ActionRequest.h"
#include "core/UVConnection.h"
#include "core/UVUser.h"
#include "ui/Button.h"


template <class Screen>
void sendRowFollow(const std::shared_ptr<Screen>& screen, const UVUser& user, int row,
                   UVConnection::Selector<Screen> followFailed, UVConnection::Selector<Screen> unfollowFailed) {
    const bool unfollow = user.is_follow() == 1;
    ActionRequest::send(
        unfollow ? "/user/unfollow" : "/user/follow", kit::Dict{{"target_user_id", std::to_string(user.user_id())}},
        std::string(unfollow ? "UnFollowConnectionDidReceivesData " : "FollowConnectionDidReceivesData ") +
            std::to_string(row),
        ActionRequest::toScreen(screen, unfollow ? &Screen::UnFollowConnectionDidReceivesData
                                                 : &Screen::FollowConnectionDidReceivesData),
        unfollow ? "FollowConnectionDidReceivesError" : "UnFollowConnectionDidReceivesError",
        ActionRequest::toScreen(screen, unfollow ? unfollowFailed : followFailed));
}

// A row's follow button tapped: the button disabled and the user of its row (the tag indexes
// `users`) followed or unfollowed; nothing for a tag outside the list or a user whose id was refused.
template <class Screen>
void pushRowFollow(const std::shared_ptr<Screen>& screen, kit::Button& sender,
                   const std::vector<std::shared_ptr<UVUser>>& users, UVConnection::Selector<Screen> followFailed,
                   UVConnection::Selector<Screen> unfollowFailed) {
    const int row = sender.tag();
    if (row < 0 || row >= static_cast<int>(users.size()) || users[static_cast<std::size_t>(row)]->user_id() < 1) return;
    sender.setEnabled(false);
    sendRowFollow<Screen>(screen, *users[static_cast<std::size_t>(row)], row, followFailed, unfollowFailed);
}

// The answer of a row's follow (`isFollow` 1) or unfollow (0): on success every listed user with
// the answer's `target_user_id` (an id that names a record) takes the new `is_follow`, and true is returned; an unreadable
// answer shows "Connection failed.", a refused one "Error" with the service's lines.
bool applyRowFollowReply(const kit::Notification& n, int isFollow, const std::vector<std::shared_ptr<UVUser>>& users);
