#include "community/NewsTabAd.h"

#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "ui/URLCache.h"

namespace {

constexpr double kAdPageTimeout = 30;

}  // namespace

void NewsTabAd::makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder) {
    if (getLocaleRegion() == kRegionJapan) {
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        loadAdPage(adWebView, AppSettings::shared().adWebBaseURL() + "/ad/news_tab.html", kAdPageTimeout);
    }
    banner_.makeAtLoad(screen, holder);
}
