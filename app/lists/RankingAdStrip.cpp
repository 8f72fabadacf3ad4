/*
 * Builds, loads and places the ad strip: build decides once, from the region, whether the strip
 * shows, loadAdPage fetches the page only then, and layOut takes the strip's height off the bottom
 * of the bounds it is given.
 */
#include "lists/RankingAdStrip.h"

#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "ui/URLCache.h"
#include "ui/View.h"
#include "ui/WebView.h"

namespace {

constexpr double kAdPageTimeout = 30;

}  // namespace

RankingAdStrip::~RankingAdStrip() {
    if (!Ad_WebView_) return;
    // The screen is detached as delegate before any running load is stopped.
    Ad_WebView_->setDelegate({});
    if (Ad_WebView_->isLoading()) Ad_WebView_->stopLoading();
}

void RankingAdStrip::build(kit::View& root, std::weak_ptr<kit::WebViewDelegate> screen) {
    // The region is read only here, so later changes to it don't show or hide the strip.
    shown_ = getLocaleRegion() == kRegionJapan;
    Ad_View_ = kit::View::create();
    Ad_View_->setBackgroundColor(kit::Color::black());
    Ad_View_->setHidden(!shown_);
    Ad_WebView_ = kit::WebView::create();
    Ad_WebView_->setDelegate(std::move(screen));
    Ad_View_->addSubview(Ad_WebView_);
    root.addSubview(Ad_View_);
}

void RankingAdStrip::loadAdPage() {
    if (!shown_) return;
    // Emptying the shared URL cache makes the page come from the network.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    ::loadAdPage(*Ad_WebView_, AppSettings::shared().adWebBaseURL() + "/ad/ranking.html", kAdPageTimeout);
}

kit::Rect RankingAdStrip::layOut(kit::Rect bounds) {
    if (!shown_) return bounds;
    // E.g. bounds 460 high: the strip goes at y + 410, 50 high, and 410 points are returned for
    // the content above it.
    const double above = bounds.height() - kHeight;
    Ad_View_->setFrame(kit::Rect(bounds.x(), bounds.y() + above, bounds.width(), kHeight));
    Ad_WebView_->setFrame(kit::Rect(0, 0, bounds.width(), kHeight));
    return kit::Rect(bounds.x(), bounds.y(), bounds.width(), above);
}
