#pragma once
// The report-rules overlay a screen lays over itself: a title, the service's rules page and a close
// button that calls the host. The page is loaded by POST with the device's first preferred
// language, a spinner turning until it has loaded (a failed load leaves it turning). Links of the
// application's scheme load nothing: while the page shown comes from the service's web host, the
// command "rule_agree" calls the host's OK and "rule_cancel" its close; every other command, and
// every such link on a page from elsewhere, is swallowed. All other links load.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/View.h"
#include "ui/WebView.h"

namespace kit {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace kit

class AttentionWebViewHost {
public:
    virtual ~AttentionWebViewHost() = default;
    virtual void Push_AlertWebviewOKButton(kit::Object& sender) = 0;
    virtual void Push_AlertWebviewCloseButton(kit::Object& sender) = 0;
};

class AttentionWebView final : public kit::View, public kit::WebViewDelegate {
public:
    explicit AttentionWebView(kit::Rect frame) : kit::View(frame) {}
    static std::shared_ptr<AttentionWebView> create(kit::Rect frame);

    // Titles the overlay, keeps the host (weakly), wires the close button to it and loads `url`.
    // The id is not read.
    void setAttentionData(const std::string& title, const std::string& url,
                          const std::shared_ptr<AttentionWebViewHost>& host, std::int64_t sendID);
    void showWebview(const std::string& url, std::int64_t sendID);
    void indicatorHidden(bool hidden);
    // The overlay's own close: takes it off its superview.
    void Push_AlertWebviewCloseButton(kit::Object& sender);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::WebView>& webView() const { return webView_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& indicator() const { return indicator_; }

    bool webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;

private:
    void build();
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<kit::Button> closeButton_;
    std::weak_ptr<AttentionWebViewHost> mainView_;
    std::shared_ptr<kit::View> indicatorView_;
    std::shared_ptr<kit::ActivityIndicatorView> indicator_;
};
