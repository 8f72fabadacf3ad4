#pragma once
// The ad of the News tab and of the pages it opens. In Japan the service's ad page
// "/ad/news_tab.html" of the ad web host, loaded afresh (the URL cache emptied, the local cache
// ignored, 30 s) into the screen's ad web view once, when the view loads; a tapped link in it goes
// to the browser only when it is an http or https address. Elsewhere the AbroadAdBanner in the
// screen's ad holder.
#include <memory>

#include "core/ui/AbroadAdBanner.h"

namespace kit {
class AdMobBannerView;
class View;
class WebView;
}  // namespace kit

class UVBaseViewController;

class NewsTabAd final {
public:
    void makeAtLoad(UVBaseViewController& screen, kit::WebView& adWebView, kit::View& holder);
    void stop(UVBaseViewController& screen) { banner_.stop(screen); }
    void restart(UVBaseViewController& screen, kit::View& holder) { banner_.restart(screen, holder); }

    const std::shared_ptr<kit::AdMobBannerView>& cellAdView() const { return banner_.banner(); }

private:
    AbroadAdBanner banner_;
};
