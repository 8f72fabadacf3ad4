#pragma once
// What becomes of an address the campaign page is asked to load, the first one included; a banner
// or a push decides by it before it opens a page, so that an address the page would not show opens
// none. The application's own link (AppLink.h) is followed, not loaded; an https page loads in
// place; an http address, or an https one ending in "jpg" or "png", goes to the browser; anything
// else, a web address without a host included (kit::isWebURL), is refused. Schemes and those
// endings compare in any case.
#include "foundation/URL.h"

enum class CampaignLoad { AppLink, InPlace, Browser, Refused };

CampaignLoad campaignLoad(const kit::URL& url);
