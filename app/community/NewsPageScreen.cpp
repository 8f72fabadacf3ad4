/*
 * Makes the ad holder and lays the ad web view over it when the view is built, then starts the
 * News tab ad once the view loads. The banner restarts when the screen appears and stops when it
 * leaves. Navigation requests that reach this delegate go through adWebViewShouldStartLoad.
 */
#include "community/NewsPageScreen.h"

#include "core/AdWebPage.h"
#include "core/AppDelegate.h"
#include "core/ui/CenterButton.h"
#include "core/ui/UVNavigationController.h"
#include "ui/Button.h"

NewsPageScreen::~NewsPageScreen() {
    // Each web view's delegate is cleared and its loading stopped, so a view kept alive elsewhere
    // cannot call back into the destroyed screen. Views that were never made are skipped.
    for (const auto& webView : {Ad_webView_, pageWebView_}) {
        if (!webView) continue;
        webView->setDelegate({});
        if (webView->isLoading()) webView->stopLoading();
    }
}

void NewsPageScreen::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    Ad_View_ = kit::View::create(kit::Rect(0, 0, root->bounds().width(), kAdHeight));
    root->addSubview(Ad_View_);
    // The ad web view copies the holder's frame and is added after it, so it lies on top of the
    // holder.
    Ad_webView_ = kit::WebView::create(Ad_View_->frame());
    Ad_webView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(Ad_webView_);
}

void NewsPageScreen::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    ad_.makeAtLoad(*this, *Ad_webView_, *Ad_View_);
}

void NewsPageScreen::viewWillAppear(bool animated) {
    restartLoadAdView();
    appearOffPostTab();
    UVBaseViewController::viewWillAppear(animated);
}

void NewsPageScreen::viewWillDisappear(bool animated) {
    stopLoadAdView();
    UVBaseViewController::viewWillDisappear(animated);
}

void NewsPageScreen::stopLoadAdView() { ad_.stop(*this); }

void NewsPageScreen::restartLoadAdView() { ad_.restart(*this, *Ad_View_); }

bool NewsPageScreen::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/, const kit::URLRequest& request,
                                                       kit::WebViewNavigationType type) {
    return adWebViewShouldStartLoad(request, type);
}
