/*
 * Builds the recommended-apps screen for the device's first preferred language and passes on
 * whether it was opened from the web view.
 */
#include "shortcut/RecommendedAppsList.h"

#include "foundation/Device.h"
#include "shortcut/LinkIconADtopViewController.h"
#include "shortcut/LinkIconADtop_NonJapanViewController.h"

std::shared_ptr<kit::ViewController> makeRecommendedAppsList(bool isFromWebView) {
    const auto& languages = kit::Device::current().preferredLanguages;
    std::shared_ptr<RecommendedAppsViewController> list;
    // An empty language list gets the non-Japanese list.
    if (!languages.empty() && languages.front() == "ja")
        list = LinkIconADtopViewController::create();
    else
        list = LinkIconADtop_NonJapanViewController::create();
    list->setIsFromWebView(isFromWebView);
    return list;
}
