#pragma once
// The campaign page: a web page of the service shown inside the application. Every load is decided
// by its address (CampaignLoad.h): an https page loads in place, what goes to the browser goes
// there, and a tavelin:// link is refused as a load but followed (an icon, wallpaper or stamp
// detail, a user page, an icon category, colour or tag list, or a promoted app's download) while
// the page shown is from the service's web host.
//
// An "app_dl" link asks for confirmation, then looks the app up in the adcrops list: the tracking
// link found opens (extended with the user and campaign while logged in), else the link's own store
// address; either only when it is a store address (StoreAddress.h).
//
// The page's busy indicator turns while its load is under way: the load's end or failure, or a
// first load that is refused or never starts, hides it.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Value.h"
#include "home/AdcropsAnswerTarget.h"
#include "ui/AlertView.h"

class ActivityView;
class MainActivityView;

class SpecialViewController final : public UVBaseViewController,
                                    public kit::AlertViewDelegate,
                                    public AdcropsAnswerTarget {
public:
    static std::shared_ptr<SpecialViewController> create() { return std::make_shared<SpecialViewController>(); }

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    int PageID() const { return PageID_; }
    void setPageID(int pageID) { PageID_ = pageID; }
    const kit::Dict& adcrops_dic() const { return _adcrops_dic; }
    void setAdcrops_dic(kit::Dict dic) { _adcrops_dic = std::move(dic); }

    const std::shared_ptr<kit::WebView>& webView() const { return web_view_; }
    const std::shared_ptr<MainActivityView>& busyView() const { return _LoadView; }
    const std::shared_ptr<ActivityView>& activityView() const { return _ActivityView; }

    void datasetFailed();
    void DataLoadSuccess(const std::string& link) override;
    void DataLoadFailed() override;

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;
    void viewDidLoad_new_thread();

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    void followLink(const kit::URL& link);
    bool showsServicePage() const;
    void hideBusyViews();
    void hidePageSpinner();

    std::shared_ptr<kit::WebView> web_view_;
    std::string url_;
    int PageID_ = 0;
    std::shared_ptr<MainActivityView> _LoadView;
    std::shared_ptr<ActivityView> _ActivityView;
    kit::Dict _adcrops_dic;
};
