#pragma once
// The service's app-search page of the shortcut set-up: a web page ("%@/apply/search" on the web
// address, posted "icon_id=%d&locale=%@") that offers apps as links of the application's scheme.
// "app" with an icon id of 1 or more opens the confirmation page for that app; "appli_list"
// without a positive icon id opens the recommended-apps list. Such links are obeyed only while the
// page shown (the last http or https address let load) is one of the service's own pages. Other
// http and https addresses load; every other scheme is refused. Back, forward and reload follow
// the page's history; "Help" (none for Korean) shows manual page 10.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "core/ui/WebHistoryBar.h"
#include "foundation/URL.h"

class ActivityView;
class MainActivityView;
struct LinkIconData;

namespace kit {
class BarButtonItem;
}

class LinkIconAppSearchViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<LinkIconAppSearchViewController> create() {
        return std::make_shared<LinkIconAppSearchViewController>();
    }
    ~LinkIconAppSearchViewController() override;

    std::int64_t iconID() const { return iconID_; }
    void setIconID(std::int64_t id) { iconID_ = id; }

    void PushHelpButton(kit::BarButtonItem& sender);
    void pushBackButton(kit::BarButtonItem& sender);
    void pushNextButton(kit::BarButtonItem& sender);
    void pushReloadButton(kit::BarButtonItem& sender);

    const std::shared_ptr<kit::WebView>& searchView() const { return _searchView; }
    const std::shared_ptr<ActivityView>& activityView() const { return _activityView; }
    const std::shared_ptr<kit::BarButtonItem>& goBackButton() const { return history_.back; }
    const std::shared_ptr<kit::BarButtonItem>& goForwardButton() const { return history_.forward; }

private:
    void endBusy();  // the busy overlay fades, the status bar stops turning
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;
    void followLink(const kit::URL& link);

    std::int64_t iconID_ = 0;
    kit::URL document_;  // the page shown: the last http or https address let load
    std::shared_ptr<kit::WebView> _searchView;
    std::shared_ptr<ActivityView> _activityView;
    std::shared_ptr<MainActivityView> _mainActivityView;
    WebHistoryBar history_;
};

// The link data of an "app" link's query (keys "icon_id", "schemes", "app_img", "app_name",
// "icon_img", "store_id", "itunes_link"; the texts percent-decoded where the page encodes them).
LinkIconData appSearchLinkData(const std::string& query);
