#pragma once
// The link data of a shortcut: what the target pages hand to the confirmation page. `values`
// holds the texts under their keys ("icon_name", "icon_link", "iconID", "url_scheme",
// "appli_num"; an app found on the app-search page adds "icon_image_url", "url_schemes_array",
// "store_id", "iTunes_link" and "link_image_url"); `icon` is the icon being set up, when known.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Value.h"

class UVIcon;

namespace kit {
class NavigationController;
}

struct LinkIconData {
    kit::Dict values;
    std::shared_ptr<UVIcon> icon;
};

// The link data of an address or web-address target.
LinkIconData targetLinkData(std::string name, std::string link, std::string urlScheme, int appliNum, std::int64_t iconID,
                            std::shared_ptr<UVIcon> icon);

// Pushes a confirmation page for the link data; `isSetToAdress` for address targets.
void pushShortcutConfirmation(kit::NavigationController& navigation, LinkIconData data, bool isSetToAdress);
