#pragma once
// The Tencent Weibo sign-in page: the open platform's authorisation page in a web view (320 wide,
// 568 high, or 480 when the device model lacks "iPhone5"), presented in a navigation controller.
// It watches every address the web view is about to load and takes the token text (the fragment)
// from a redirect to the expected redirect address whose fragment carries this sign-in's "state";
// any other address loads as usual. A token text that grants a token the engine takes
// (TCWBTokenGrant) shows "授权成功"; any other (an error text, a token without a usable lifetime)
// closes the page at once. When the page has disappeared it reports once: a caught token text
// wins, else the failure of a text that granted nothing (tokenTextError), else the last load
// error, else the cancellation error (101, "TCSDKErrorCodeKey" "203").
#include <memory>
#include <optional>
#include <string>

#include "TCWeiBoSDK/TCWBError.h"
#include "ui/AlertView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace kit {
class ActivityIndicatorView;
}

class TCWBAuthorizeViewController;

class TCWBAuthorizeViewControllerDelegate {
public:
    virtual ~TCWBAuthorizeViewControllerDelegate() = default;
    virtual void authorizeDidSucceedWithAccessToken(TCWBAuthorizeViewController& page, const std::string& tokenText) = 0;
    virtual void authorizeDidFailuredWithError(TCWBAuthorizeViewController& page, const TCWBError& error) = 0;
};

class TCWBAuthorizeViewController final : public kit::ViewController,
                                          public kit::WebViewDelegate,
                                          public kit::AlertViewDelegate {
public:
    static std::shared_ptr<TCWBAuthorizeViewController> create() { return std::make_shared<TCWBAuthorizeViewController>(); }

    const std::string& requestURLString() const { return requestURLString_; }
    void setRequestURLString(std::string url) { requestURLString_ = std::move(url); }
    // The address the token comes back to and the state it must carry.
    void setExpectedRedirect(std::string redirectURI, std::string state);
    void setDelegate(std::weak_ptr<TCWBAuthorizeViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::optional<std::string>& returnCode() const { return returnCode_; }
    const std::optional<TCWBError>& err() const { return err_; }
    const std::string& redirectURI() const { return redirectURI_; }
    const std::string& state() const { return state_; }
    bool hasReported() const { return reported_; }

    std::shared_ptr<kit::WebView> webView() const { return webView_; }
    std::shared_ptr<kit::ActivityIndicatorView> indicatorView() const { return indicatorView_; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void onButtonCancel();

    bool webViewShouldStartLoadWithRequest(kit::WebView&, const kit::URLRequest& request, kit::WebViewNavigationType) override;
    void webViewDidStartLoad(kit::WebView&) override;
    void webViewDidFinishLoad(kit::WebView&) override;
    void webViewDidFailLoadWithError(kit::WebView&, const kit::Error& error) override;
    void alertViewClickedButtonAtIndex(kit::AlertView&, int buttonIndex) override;

    ~TCWBAuthorizeViewController() override;

private:
    // The token text of `address`, when it is the expected redirect with this sign-in's state.
    std::optional<std::string> tokenTextOf(const std::string& address) const;
    void close();

    std::string requestURLString_;
    std::string redirectURI_;
    std::string state_;
    std::weak_ptr<TCWBAuthorizeViewControllerDelegate> delegate_;
    std::optional<std::string> returnCode_;
    std::optional<TCWBError> err_;
    std::optional<TCWBError> refused_;  // of the last token text caught, when it granted nothing
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<kit::ActivityIndicatorView> indicatorView_;
    bool reported_ = false;
};

// Waits for a sign-in page in a nested run of the main loop: either report ends the wait.
class AuthorizeDelegate final : public TCWBAuthorizeViewControllerDelegate {
public:
    void authorizeDidSucceedWithAccessToken(TCWBAuthorizeViewController&, const std::string& tokenText) override;
    void authorizeDidFailuredWithError(TCWBAuthorizeViewController&, const TCWBError& error) override;
    // Runs the main loop until the page has reported.
    void wait();

    const std::optional<std::string>& returnCode() const { return returnCode_; }
    const std::optional<TCWBError>& err() const { return err_; }

private:
    std::optional<std::string> returnCode_;
    std::optional<TCWBError> err_;
    bool reported_ = false;
};
