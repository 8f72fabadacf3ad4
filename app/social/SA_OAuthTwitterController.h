#pragma once
// The Twitter PIN sign-in page, presented modally by the screen that asks for it. It shows
// Twitter's authorize page for the engine's request token (fetched at creation when the engine has
// no consumer yet), picks up the 7-character PIN from the page or a 7-digit number copied to the
// pasteboard, has the engine exchange it, and ends through exactly one of gotPin (the delegate
// hears authenticated, or failed when the exchange did not authorize the engine), denied (refused
// on the page, or no request token to show) or cancel. It dismisses itself 1.0 s after gotPin and
// denied, on the next turn after cancel.
#include <memory>
#include <optional>
#include <string>

#include "ui/ViewController.h"
#include "ui/WebView.h"

class SA_OAuthTwitterEngine;
class SA_OAuthTwitterController;

namespace kit {
class ImageView;
class Label;
class NavigationBar;
struct Notification;
class Toolbar;
}  // namespace kit

class SA_OAuthTwitterControllerDelegate {
public:
    virtual ~SA_OAuthTwitterControllerDelegate() = default;
    virtual void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                                 const std::string& username) = 0;
    virtual void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) = 0;
    virtual void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) = 0;
};

class SA_OAuthTwitterController final : public kit::ViewController, public kit::WebViewDelegate {
public:
    static constexpr std::size_t kPinLength = 7;

    // Nothing when the engine is already authorized. Orientations 3 and 4 are landscape.
    static std::shared_ptr<SA_OAuthTwitterController> controllerToEnterCredentialsWithTwitterEngine(
        SA_OAuthTwitterEngine& engine, std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate, int orientation);
    static bool credentialEntryRequiredWithTwitterEngine(SA_OAuthTwitterEngine& engine);

    SA_OAuthTwitterController(SA_OAuthTwitterEngine& engine, int orientation);
    ~SA_OAuthTwitterController() override;

    void gotPin(const std::string& pin);
    void denied();
    void cancel();
    std::optional<std::string> locateAuthPinInWebView(kit::WebView& webView);
    void showPinCopyPrompt();
    void pasteboardChanged(const kit::Notification& note);

    int orientation() const { return orientation_; }
    std::shared_ptr<kit::NavigationBar> navigationBar() const { return navBar_; }
    std::shared_ptr<kit::Toolbar> pinCopyPromptBar();
    std::shared_ptr<kit::WebView> webView() const { return webView_; }
    std::shared_ptr<kit::View> blockerView() const { return blockerView_; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

    bool webViewShouldStartLoadWithRequest(kit::WebView&, const kit::URLRequest& request,
                                           kit::WebViewNavigationType type) override;
    void webViewDidStartLoad(kit::WebView&) override;
    void webViewDidFinishLoad(kit::WebView&) override;

private:
    bool isLandscape() const { return orientation_ == 3 || orientation_ == 4; }
    void start();
    // Ends the page once: the delegate hears `tell`, and the page goes after `delay` seconds.
    template <class Tell>
    void end(double delay, Tell tell);

    SA_OAuthTwitterEngine& engine_;
    std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate_;
    int orientation_;
    std::shared_ptr<kit::WebView> webView_;
    std::shared_ptr<kit::NavigationBar> navBar_;
    std::shared_ptr<kit::ImageView> backgroundView_;
    std::shared_ptr<kit::View> blockerView_;
    std::shared_ptr<kit::Toolbar> pinCopyPromptBar_;
    bool hasPage_ = false;
    bool loading_ = false;
    bool firstLoad_ = true;
    bool ended_ = false;
};
