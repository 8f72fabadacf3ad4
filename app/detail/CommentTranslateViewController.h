#pragma once
// The translation page: a public web translation page (the setting "translate_url", plain http
// with the path "/m/translate") in a web view, where the user pastes a comment the list copied.
// "Close" in the navigation bar dismisses it; the back, forward and reload buttons of the toolbar
// drive the web view. Back and forward start disabled and, after each finished load, follow the
// history. The busy overlay shows from the first load, and from every load the buttons start
// (with the status bar's network indicator), until a load finishes; a failed load leaves them.
// Not a screen of the base: no banners, no login toolbar. It clears the application's main view
// on appearing.
#include <memory>

#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace kit {
class BarButtonItem;
class Toolbar;
}  // namespace kit

class ActivityView;

class CommentTranslateViewController final : public kit::ViewController, public kit::WebViewDelegate {
public:
    static std::shared_ptr<CommentTranslateViewController> create() {
        return std::make_shared<CommentTranslateViewController>();
    }
    ~CommentTranslateViewController() override;

    void PushDoneButton(kit::BarButtonItem& sender);
    void pushBackButton(kit::BarButtonItem& sender);
    void pushNextButton(kit::BarButtonItem& sender);
    void pushReloadButton(kit::BarButtonItem& sender);

    const std::shared_ptr<kit::BarButtonItem>& goBackButton() const { return _goBackButton; }
    const std::shared_ptr<kit::BarButtonItem>& goForwardButton() const { return _goForwardButton; }
    const std::shared_ptr<kit::BarButtonItem>& reloadButton() const { return reloadButton_; }
    const std::shared_ptr<ActivityView>& activityView() const { return _activityView; }
    const std::shared_ptr<kit::WebView>& webView() const { return _webView; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void webViewDidFinishLoad(kit::WebView& webView) override;
    void webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& error) override;

    std::shared_ptr<kit::BarButtonItem> _goBackButton;
    std::shared_ptr<kit::BarButtonItem> _goForwardButton;
    std::shared_ptr<kit::BarButtonItem> reloadButton_;
    std::shared_ptr<ActivityView> _activityView;
    std::shared_ptr<kit::WebView> _webView;
    std::shared_ptr<kit::Toolbar> toolbar_;
};
