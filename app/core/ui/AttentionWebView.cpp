/*
 * Builds the rules overlay to the view's own frame and acts as its web view's delegate.
 * setAttentionData titles it, keeps the host weakly and starts the load through showWebview, which
 * shows the spinner; webViewDidFinishLoad hides it again. Navigation requests pass through
 * rulePageCommand, and only those that yield no command load.
 */
#include "core/ui/AttentionWebView.h"

#include "core/RulePage.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<AttentionWebView> AttentionWebView::create(kit::Rect frame) {
    auto overlay = std::make_shared<AttentionWebView>(frame);
    overlay->build();
    return overlay;
}

void AttentionWebView::build() {
    const double width = frame().width();
    const double height = frame().height();
    auto content = kit::View::create(kit::Rect(0, 0, width, height));
    content->setBackgroundColor(kit::Color::white());

    titleLabel_ = kit::Label::create(kit::Rect(10, 5, width - 55, 35));
    titleLabel_->setFont(kit::Font::boldSystemFont(16));
    webView_ = kit::WebView::create(kit::Rect(0, 45, width, height - 45));
    closeButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(width - 40, 8, 30, 30));
    closeButton_->setBackgroundImage(kit::Image::imageNamed("batsu.png"));

    // An 80-point dark rounded square centred on the overlay holds the spinner at its own centre
    // (40, 40); it stays hidden until a load begins.
    indicatorView_ = kit::View::create(kit::Rect(width / 2 - 40, height / 2 - 40, 80, 80));
    indicatorView_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.6));
    indicatorView_->layer().cornerRadius = 10;
    indicatorView_->setHidden(true);
    indicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    indicator_->setCenter({40, 40});
    indicatorView_->addSubview(indicator_);

    content->addSubview(titleLabel_);
    content->addSubview(webView_);
    content->addSubview(closeButton_);
    content->addSubview(indicatorView_);
    addSubview(content);
    webView_->setDelegate(weakSelf<AttentionWebView>());
}

void AttentionWebView::setAttentionData(const std::string& title, const std::string& url,
                                        const std::shared_ptr<AttentionWebViewHost>& host, std::int64_t sendID) {
    titleLabel_->setText(title);
    mainView_ = host;
    if (host)
        closeButton_->addTarget(host, &AttentionWebViewHost::Push_AlertWebviewCloseButton,
                                kit::ControlEventTouchUpInside);
    showWebview(url, sendID);
}

void AttentionWebView::showWebview(const std::string& url, std::int64_t /*sendID*/) {
    // The spinner turns before the load starts and stops only in webViewDidFinishLoad.
    indicatorHidden(false);
    loadRulePage(*webView_, url);
}

void AttentionWebView::indicatorHidden(bool hidden) {
    indicatorView_->setHidden(hidden);
    if (hidden)
        indicator_->stopAnimating();
    else
        indicator_->startAnimating();
}

// Unlike the host's handler of the same name, this one only detaches the overlay; the close button
// is wired to the host, not to this.
void AttentionWebView::Push_AlertWebviewCloseButton(kit::Object& /*sender*/) { removeFromSuperview(); }

bool AttentionWebView::webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                                         kit::WebViewNavigationType /*type*/) {
    // A request with no command is an ordinary link and loads. One with a command never loads:
    // with the host gone it is dropped, and commands other than the two below reach no one.
    const auto command = rulePageCommand(webView, request.url);
    if (!command) return true;
    auto host = mainView_.lock();
    if (!host) return false;
    if (*command == "rule_cancel")
        host->Push_AlertWebviewCloseButton(*this);
    else if (*command == "rule_agree")
        host->Push_AlertWebviewOKButton(*this);
    return false;
}

void AttentionWebView::webViewDidFinishLoad(kit::WebView& /*webView*/) {
    indicatorHidden(true);
    // Runs for every finished load, not only the first.
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}
