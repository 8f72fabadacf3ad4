/*
 * Builds the link data for an address target and opens the confirmation page with it. The numbers
 * are stored as decimal text, e.g. appliNum 2 as "2" and iconID 57 as "57", and the page reads
 * them back as integers.
 */
#include "shortcut/LinkIconData.h"

#include "core/UVIcon.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "ui/NavigationController.h"

LinkIconData targetLinkData(std::string name, std::string link, std::string urlScheme, int appliNum, std::int64_t iconID,
                            std::shared_ptr<UVIcon> icon) {
    return LinkIconData{kit::Dict{{"icon_name", std::move(name)},
                                  {"icon_link", std::move(link)},
                                  {"url_scheme", std::move(urlScheme)},
                                  {"appli_num", std::to_string(appliNum)},
                                  {"iconID", std::to_string(iconID)}},
                        std::move(icon)};
}

void pushShortcutConfirmation(kit::NavigationController& navigation, LinkIconData data, bool isSetToAdress) {
    auto page = LinkIconSetPageViewController::create();
    page->setIsSetToAdress(isSetToAdress);
    // Both values are set before the push, so the page's viewDidLoad can read them; the page's
    // web-view flag stays off.
    page->setLink_icon_data(std::move(data));
    navigation.pushViewController(page, true);
}
