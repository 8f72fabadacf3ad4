/*
 * Presents a web page modally over the key window's root controller and watches its navigation;
 * whichever comes first of a redirect load, a load failure or the Close button ends it, dismissing
 * it and telling the delegate.
 */
#include "services/FacebookDialog.h"

#include "services/FacebookClient.h"
#include "ui/Button.h"
#include "ui/Window.h"

namespace kit {

FacebookDialog::FacebookDialog(URL page, std::string redirect, std::weak_ptr<FacebookDialogDelegate> delegate)
    : page_(std::move(page)), redirect_(std::move(redirect)), delegate_(std::move(delegate)) {}

bool FacebookDialog::show(URL page, std::string redirect, std::weak_ptr<FacebookDialogDelegate> delegate) {
    const auto window = Window::keyWindow();
    const auto root = window ? window->rootViewController() : nullptr;
    if (!root) return false;
    root->presentViewController(std::make_shared<FacebookDialog>(std::move(page), std::move(redirect), std::move(delegate)), true);
    return true;
}

void FacebookDialog::loadView() {
    auto view = View::create(Rect(0, 20, 320, 460));
    // The web view sits below a 44-point strip holding Close and stretches with its parent.
    webView_ = WebView::create(Rect(0, 44, 320, 416));
    webView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    view->addSubview(webView_);
    auto closeButton = Button::create(ButtonType::RoundedRect, Rect(250, 7, 62, 30));
    closeButton->setTitle("Close");
    closeButton->addTarget(strongSelf<FacebookDialog>(), &FacebookDialog::close, ControlEventTouchUpInside);
    view->addSubview(closeButton);
    setView(view);
}

void FacebookDialog::viewDidLoad() {
    // The delegate is set after loadView has made webView_ and before the load starts, so the
    // first navigation is already seen.
    webView_->setDelegate(weakSelf<WebViewDelegate>());
    URLRequest request;
    request.url = page_;
    webView_->loadRequest(request);
}

bool FacebookDialog::webViewShouldStartLoadWithRequest(WebView&, const URLRequest& request, WebViewNavigationType) {
    // This is a prefix match on the whole address text; returning false keeps the web view from
    // loading the redirect itself.
    if (!request.url.absoluteString().starts_with(redirect_)) return true;
    end([url = request.url](FacebookDialogDelegate& delegate) { delegate.dialogCompleteWithUrl(url); });
    return false;
}

void FacebookDialog::webViewDidFailLoadWithError(WebView&, const Error& error) {
    end([error](FacebookDialogDelegate& delegate) { delegate.dialogDidFailWithError(error); });
}

void FacebookDialog::close() {
    end([](FacebookDialogDelegate& delegate) { delegate.dialogDidNotComplete(); });
}

void FacebookDialog::end(const std::function<void(FacebookDialogDelegate&)>& report) {
    if (ended_) return;
    ended_ = true;
    // Detaching and stopping the web view first keeps a late navigation or failure from reaching
    // the delegate methods again.
    webView_->setDelegate({});
    webView_->stopLoading();
    // A strong reference holds the dialog alive across the dismissal, so it is not destroyed while
    // end is still running.
    auto keep = strongSelf<FacebookDialog>();
    dismissViewController(true);
    if (const auto delegate = delegate_.lock()) report(*delegate);
}

}  // namespace kit
