#pragma once
// The Facebook client's dialog page: a modal web view of the dialog's address with a "Close"
// button. A load of the redirect address (or of an address under it) ends the dialog as completed
// with that address; Close ends it not completed; a page that fails to load fails it. It ends once,
// then dismisses itself.
#include <functional>
#include <memory>

#include "foundation/URL.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"

namespace kit {

class FacebookDialogDelegate;

class FacebookDialog final : public ViewController, public WebViewDelegate {
public:
    // The delegate is held weakly: one that is gone hears nothing.
    FacebookDialog(URL page, std::string redirect, std::weak_ptr<FacebookDialogDelegate> delegate);
    // Presents the dialog over whatever the key window shows; false when no window shows anything.
    static bool show(URL page, std::string redirect, std::weak_ptr<FacebookDialogDelegate> delegate);

    const URL& page() const { return page_; }

    void loadView() override;
    void viewDidLoad() override;

    bool webViewShouldStartLoadWithRequest(WebView&, const URLRequest& request, WebViewNavigationType) override;
    void webViewDidFailLoadWithError(WebView&, const Error& error) override;

private:
    void close();
    // Runs `report` unless the dialog has ended, then dismisses it.
    void end(const std::function<void(FacebookDialogDelegate&)>& report);

    URL page_;
    std::string redirect_;
    std::weak_ptr<FacebookDialogDelegate> delegate_;
    std::shared_ptr<WebView> webView_;
    bool ended_ = false;
};

}  // namespace kit
