#pragma once
// The help page viewer: one page of the help table (HelpPages) by `PageID` and, for pages 11 and
// 12, `manualIndex`, in a web view with back, forward and reload buttons under it. The questions
// pages (2 and 12) offer "Inquiry", which presents the inquiry mail; a viewer presented modally
// has "Close" instead on the other pages. The URL cache is emptied before the first load only. The
// loading overlay goes when the page has loaded or failed, at once for a number without a page.
// The login toolbar stays hidden on it.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "core/ui/WebHistoryBar.h"

class ActivityView;
class MainActivityView;

namespace kit {
class BarButtonItem;
class Toolbar;
}  // namespace kit

class SettingDetailViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<SettingDetailViewController> create() {
        return std::make_shared<SettingDetailViewController>();
    }
    ~SettingDetailViewController() override;

    int pageID() const { return _PageID; }
    void setPageID(int id) { _PageID = id; }
    int manualIndex() const { return _manualIndex; }
    void setManualIndex(int index) { _manualIndex = index; }
    bool isShowModalView() const { return _isShowModalView; }
    void setIsShowModalView(bool modal) { _isShowModalView = modal; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pushBackButton(kit::BarButtonItem& sender);
    void pushNextButton(kit::BarButtonItem& sender);
    void pushReloadButton(kit::BarButtonItem& sender);
    void PushDoneButton(kit::BarButtonItem& sender);
    void PushInquiryButton(kit::BarButtonItem& sender);

    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

    const std::shared_ptr<kit::WebView>& webView() const { return web_view_; }
    const std::shared_ptr<ActivityView>& activityView() const { return ActivityView_; }
    const std::shared_ptr<kit::BarButtonItem>& goBackButton() const { return history_.back; }
    const std::shared_ptr<kit::BarButtonItem>& goForwardButton() const { return history_.forward; }

protected:
    bool hidesLoginToolbar() const override { return true; }

private:
    void viewDidLoad_new_thread();
    void followHistory();

    std::shared_ptr<kit::WebView> web_view_;
    std::shared_ptr<ActivityView> ActivityView_;
    std::shared_ptr<MainActivityView> MainActivityView_;
    WebHistoryBar history_;
    int _PageID = 0;
    int _manualIndex = 0;
    bool _isShowModalView = false;
};
