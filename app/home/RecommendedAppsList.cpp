/*
 * Picks the recommended-apps screen from the device's first preferred language.
 */
#include "home/RecommendedAppsList.h"

#include "foundation/Device.h"
#include "home/LinkIconADtopViewController.h"
#include "home/LinkIconADtop_NonJapanViewController.h"

std::shared_ptr<kit::ViewController> makeRecommendedAppsList() {
    const auto& languages = kit::Device::current().preferredLanguages;
    // Only an exact "ja" matches, so "ja-JP" or an empty language list gets the non-Japanese list.
    if (!languages.empty() && languages.front() == "ja") return LinkIconADtopViewController::create();
    return LinkIconADtop_NonJapanViewController::create();
}
