#pragma once
// The News badge. "%@/news/count" asks for the signed-in user's unread news; the integer
// `result.count` of an accepted reply, read exactly, becomes the badge of tab item 3, written "%d"
// and removed below 1. Any other reply (a count that is no integer among them) and a failure leave
// the badge as it is. The home screen and the News tab send
// it; each hears its end under "NewsCountDidReceive" / "NewsCountDidReceivesError".
#include <cstdint>
#include <memory>
#include <optional>

#include "core/AppSettings.h"
#include "core/UVConnection.h"

namespace kit {
class TabBarController;
}

// Sends the request for `screen`, whose NewsCountDidReceive and NewsCountDidFailReceive hear it.
template <class Screen>
void sendNewsCountRequest(const std::shared_ptr<Screen>& screen) {
    UVConnection::instance().sendRequest<Screen>(AppSettings::shared().apiURL("/news/count"), std::nullopt, screen,
                                                 &Screen::NewsCountDidReceive, "NewsCountDidReceive",
                                                 &Screen::NewsCountDidFailReceive, "NewsCountDidReceivesError");
}

// The answer: reads the reply (with the reply-wide rules) and badges `tabs` when it is accepted.
void showNewsCount(const kit::Notification& n, const std::shared_ptr<kit::TabBarController>& tabs);

// The badge of tab item 3: the count, none below 1.
void setNewsBadge(const std::shared_ptr<kit::TabBarController>& tabs, std::int64_t count);
