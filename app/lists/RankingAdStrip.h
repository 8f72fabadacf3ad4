#pragma once
// The ad strip of the ranking screens' layouts: `Ad_View_`, a black holder 50 points high along
// the bottom of the screen's view, and in it `Ad_WebView_`, whose delegate is the screen. In the
// Japan region the web view shows the service's ad page "/ad/ranking.html" of the ad web host,
// loaded afresh (the URL cache emptied, the local cache ignored, 30 s) once, when the view loads;
// elsewhere the strip is hidden and takes no room. The screen answers its web view with
// adWebViewShouldStartLoad (AdWebPage.h): a tapped link goes to the browser only when it is an
// http or https address, and every other load goes on. When the strip goes, its web view forgets
// the screen and stops a load under way.
#include <memory>

#include "foundation/Geometry.h"

namespace kit {
class View;
class WebView;
class WebViewDelegate;
}  // namespace kit

class RankingAdStrip final {
public:
    static constexpr double kHeight = 50;

    RankingAdStrip() = default;
    RankingAdStrip(const RankingAdStrip&) = delete;
    RankingAdStrip& operator=(const RankingAdStrip&) = delete;
    ~RankingAdStrip();

    // Adds the strip to `root`; layOut places it.
    void build(kit::View& root, std::weak_ptr<kit::WebViewDelegate> screen);
    void loadAdPage();
    // Lays the strip along the bottom of `bounds`; returns what is left above it.
    kit::Rect layOut(kit::Rect bounds);

    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::shared_ptr<kit::WebView>& Ad_WebView() const { return Ad_WebView_; }

private:
    bool shown_ = false;
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::WebView> Ad_WebView_;
};
