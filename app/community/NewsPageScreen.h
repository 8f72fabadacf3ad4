#pragma once
// What the announcement and message pages of the News tab share: the News tab's ad (NewsTabAd) in a
// 50-point holder at the top, over which the ad web view lies; links tapped in their web views go
// to the browser when they are http or https and are never followed in place; appearing restarts
// the banner, unselects the centre post button and clears the application's main view, and leaving
// stops the banner. Portrait only.
#include <memory>

#include "community/NewsTabAd.h"
#include "core/ui/UVBaseViewController.h"

class NewsPageScreen : public UVBaseViewController {
public:
    ~NewsPageScreen() override;

    void stopLoadAdView();
    void restartLoadAdView();

    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::shared_ptr<kit::WebView>& Ad_webView() const { return Ad_webView_; }
    const std::shared_ptr<kit::AdMobBannerView>& cellAdView() const { return ad_.cellAdView(); }

protected:
    static constexpr double kAdHeight = 50;

    void loadView() override;
    void viewDidLoad() override;  // the ads, once
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    // The page's own web view, whose delegate is cleared and whose loading stops with the screen.
    std::shared_ptr<kit::WebView> pageWebView_;

private:
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::WebView> Ad_webView_;
    NewsTabAd ad_;
};
