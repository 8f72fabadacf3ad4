/*
 * Puts the service's ad page into the ad web view, with a 30-second timeout, only in the Japan
 * region. The banner's own makeAtLoad then runs in every region.
 */
#include "community/NewsTabAd.h"

#include "core/AdWebPage.h"
#include "core/LocaleHelpers.h"

namespace {

constexpr double kAdPageTimeout = 30;

}  // namespace

void NewsTabAd::makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder) {
    if (getLocaleRegion() == kRegionJapan) loadServiceAdPage(adWebView, "news_tab.html", kAdPageTimeout);
    banner_.makeAtLoad(screen, holder);
}
