#pragma once
// An announcement of the News tab: the page at `url` in a web view, loaded afresh once when the
// view loads (the URL cache emptied, the local cache ignored, 30 s), under a loading overlay that
// goes when a page of the screen has finished or failed to load. Only an http or https address is
// loaded; any other loads nothing and the overlay goes at once. See NewsPageScreen for the ad and
// links.
#include <memory>
#include <string>

#include "community/NewsPageScreen.h"

class MainActivityView;

class NewsDetailPageViewController final : public NewsPageScreen {
public:
    static std::shared_ptr<NewsDetailPageViewController> create() {
        return std::make_shared<NewsDetailPageViewController>();
    }

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }

    const std::shared_ptr<kit::WebView>& Web_View() const { return pageWebView_; }
    const std::shared_ptr<MainActivityView>& LoadView() const { return LoadView_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

    std::string url_;
    std::shared_ptr<MainActivityView> LoadView_;
};
