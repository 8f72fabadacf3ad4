#include "community/NewsTabAd.h"

#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "ui/URLCache.h"

namespace {

constexpr int kJapan = 1;
constexpr double kAdPageTimeout = 30;

}  // namespace

void NewsTabAd::makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder) {
    if (getLocaleRegion() == kJapan) {
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        loadAdPage(adWebView, AppSettings::shared().adWebBaseURL() + "/ad/news_tab.html", kAdPageTimeout);
    }
    banner_.makeAtLoad(screen, holder);
}
