#pragma once
// The screen a followed link opens, configured with the link's id; none for a route that opens no
// screen (none, or the promoted-app download, which the caller handles). A home-page link to the
// user's own id opens the own page, and its tag lists are in "tag" mode; a campaign page opens the
// other-user page for any id and its tag list has no mode.
//
// A banner's address, and a pushed campaign address the same way, goes where the campaign page
// would take it (CampaignLoad.h): the application's own link is followed by the place's commands,
// a page it loads in place opens it, one it hands to the browser goes there at once and opens no
// screen, and anything else, an address that does not parse included, opens nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "home/BannerLink.h"

namespace kit {
class ViewController;
}

std::shared_ptr<kit::ViewController> makeLinkScreen(LinkRoute route, std::int64_t id, LinkPlace place);

// Follows `address` at `place`: the screen it opens, if any; a campaign page is given `pageID`.
std::shared_ptr<kit::ViewController> followBannerLink(const std::string& address, LinkPlace place, int pageID);
