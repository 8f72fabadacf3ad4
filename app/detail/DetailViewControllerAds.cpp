// The detail screens' ad row: in the Japan region the kind's ad page in a web view, elsewhere an
// AdMob banner; stopped while the screen is away or the application is in the background.
#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "detail/DetailViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/URLCache.h"

namespace {

// Used for the first load and after a restart; renewals get kPageLoadTimeout instead.
constexpr double kFirstLoadTimeout = 10;
constexpr double kPageLoadTimeout = 30;

bool inJapan() { return getLocaleRegion() == 1; }

}  // namespace

void DetailViewController::buildAd() {
    // Outside the region, the AdMob view is itself the row's ad view, and buildAd creates no web
    // view.
    if (!inJapan()) {
        adMobView_ = returnAdmob();
        cellAdView_ = adMobView_;
        return;
    }
    // A black 320 by 50 holder: the web view fills it, and the spinner sits on top at its centre
    // (160, 25).
    cellAdView_ = kit::View::create(kit::Rect(0, 0, 320, 50));
    cellAdView_->setBackgroundColor(kit::Color::black());
    AdWebView_ = kit::WebView::create(kit::Rect(0, 0, 320, 50));
    AdWebView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    cellAdView_->addSubview(AdWebView_);
    headerAdIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    headerAdIndicator_->setCenter({160, 25});
    cellAdView_->addSubview(headerAdIndicator_);
    loadAdPage(kFirstLoadTimeout);
}

void DetailViewController::loadAdPage(double timeout) {
    // The whole URL cache is emptied before every load. This also happens outside the region,
    // where there is no web view and the function stops right after.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    if (!AdWebView_) return;
    ::loadAdPage(*AdWebView_, AppSettings::shared().adWebBaseURL() + "/ad/" + kind_.adPage, timeout);
    // The spinner shows until webViewDidFinishLoad hides it.
    headerAdIndicator_->setHidden(false);
    headerAdIndicator_->startAnimating();
}

void DetailViewController::renewAd() {
    if (inJapan()) {
        loadAdPage(kPageLoadTimeout);
        return;
    }
    if (adMobView_) adMobView_->loadRequest();
}

void DetailViewController::stopLoadAdView() {
    if (inJapan()) {
        if (!AdWebView_) return;
        AdWebView_->stopLoading();
        // Loading an empty page blanks the ad while the views stay in place for restartLoadAdView.
        AdWebView_->loadHTMLString("");
        return;
    }
    admobLoadStop(true, adMobView_);
    // Dropping the row's ad view is what makes restartLoadAdView build a new AdMob view.
    cellAdView_ = nullptr;
}

void DetailViewController::restartLoadAdView() {
    // Nothing happens before the screen is initialised.
    if (!initialized_) return;
    if (inJapan()) {
        loadAdPage(kFirstLoadTimeout);
        return;
    }
    if (!cellAdView_) {
        adMobView_ = reinitializeAdmob();
        cellAdView_ = adMobView_;
    }
}

bool DetailViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/, const kit::URLRequest& request,
                                                             kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}

void DetailViewController::webViewDidFinishLoad(kit::WebView& webView) {
    // Only the ad web view's own load hides the spinner.
    if (&webView != AdWebView_.get() || !headerAdIndicator_) return;
    headerAdIndicator_->stopAnimating();
    headerAdIndicator_->setHidden(true);
}
