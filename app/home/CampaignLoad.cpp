/*
 * Checks in a fixed order: app link, then non-web refusal, then http to the browser, then an
 * ending check on the whole lowercased address.
 */
#include "home/CampaignLoad.h"

#include "core/AppLink.h"
#include "foundation/AsciiCase.h"

CampaignLoad campaignLoad(const kit::URL& url) {
    if (isAppLink(url)) return CampaignLoad::AppLink;
    if (!kit::isWebURL(url)) return CampaignLoad::Refused;
    if (kit::asciiLowercase(url.scheme()) == "http") return CampaignLoad::Browser;
    const std::string address = kit::asciiLowercase(url.absoluteString());
    return address.ends_with("jpg") || address.ends_with("png") ? CampaignLoad::Browser : CampaignLoad::InPlace;
}
