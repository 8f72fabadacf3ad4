#include "community/NewsTabAd.h"

#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ui/UVBaseViewController.h"
#include "ui/URLCache.h"

namespace {

constexpr int kJapan = 1;
constexpr double kAdPageTimeout = 30;

}  // namespace

void NewsTabAd::makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder) {
    if (getLocaleRegion() == kJapan) {
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        loadAdPage(adWebView, AppSettings::shared().adWebBaseURL() + "/ad/news_tab.html", kAdPageTimeout);
    } else if (!cellAdView_) {
        cellAdView_ = screen.returnAdmob();
        holder.addSubview(cellAdView_);
    }
    initialized_ = true;
}

void NewsTabAd::stop(UVBaseViewController& screen) {
    if (getLocaleRegion() == kJapan || !cellAdView_) return;
    cellAdView_->removeFromSuperview();
    screen.admobLoadStop(true, cellAdView_);
}

void NewsTabAd::restart(UVBaseViewController& screen, kit::View& holder) {
    if (!initialized_ || getLocaleRegion() == kJapan || cellAdView_) return;
    cellAdView_ = screen.reinitializeAdmob();
    holder.addSubview(cellAdView_);
}
