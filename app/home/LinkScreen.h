#pragma once
// The screen a followed link opens, configured with the link's id; none for a route that opens no
// screen (none, or the promoted-app download, which the caller handles). A home-page link to the
// user's own id opens the own page, and its tag lists are in "tag" mode; a campaign page opens the
// other-user page for any id and its tag list has no mode.
#include <cstdint>
#include <memory>

#include "home/BannerLink.h"

namespace kit {
class ViewController;
}

std::shared_ptr<kit::ViewController> makeLinkScreen(LinkRoute route, std::int64_t id, LinkPlace place);
