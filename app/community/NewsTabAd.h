#pragma once
// The ad of the News tab and of the pages it opens. In Japan the service's ad page
// "/ad/news_tab.html" of the ad web host, loaded afresh (the URL cache emptied, the local cache
// ignored, 30 s) into the screen's ad web view once, when the view loads; a tapped link in it goes
// to the browser only when it is an http or https address. Elsewhere an AdMob banner of the
// application's own unit in the screen's ad holder, stopped and dropped while the screen is away
// and made again when it comes back.
#include <memory>

namespace kit {
class AdMobBannerView;
class View;
class WebView;
}  // namespace kit

class UVBaseViewController;

class NewsTabAd final {
public:
    void makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder);
    void stop(UVBaseViewController& screen);
    void restart(UVBaseViewController& screen, kit::View& holder);

    const std::shared_ptr<kit::AdMobBannerView>& cellAdView() const { return cellAdView_; }

private:
    std::shared_ptr<kit::AdMobBannerView> cellAdView_;
    bool initialized_ = false;
};
