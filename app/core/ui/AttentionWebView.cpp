#include "core/ui/AttentionWebView.h"

#include <algorithm>
#include <cctype>

#include "core/AppSettings.h"
#include "foundation/Device.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/URLCache.h"

namespace {

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isServiceWebPage(const kit::URL& page) {
    const auto service = kit::URL::parse(AppSettings::shared().webBaseURL());
    return service && !service->host().empty() && lowercased(page.host()) == lowercased(service->host());
}

}  // namespace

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
                                        const std::shared_ptr<AttentionWebViewHost>& host, int sendID) {
    titleLabel_->setText(title);
    mainView_ = host;
    if (host)
        closeButton_->addTarget(host, &AttentionWebViewHost::Push_AlertWebviewCloseButton,
                                kit::ControlEventTouchUpInside);
    showWebview(url, sendID);
}

void AttentionWebView::showWebview(const std::string& url, int /*sendID*/) {
    indicatorHidden(false);
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    const auto address = kit::URL::parse(url);
    if (!address) return;
    const auto& languages = kit::Device::current().preferredLanguages;
    kit::URLRequest request;
    request.url = *address;
    request.method = "POST";
    request.body = kit::dataFromString("locale=" + (languages.empty() ? std::string() : languages.front()));
    webView_->loadRequest(request);
}

void AttentionWebView::indicatorHidden(bool hidden) {
    indicatorView_->setHidden(hidden);
    if (hidden)
        indicator_->stopAnimating();
    else
        indicator_->startAnimating();
}

void AttentionWebView::Push_AlertWebviewCloseButton(kit::Object& /*sender*/) { removeFromSuperview(); }

bool AttentionWebView::webViewShouldStartLoadWithRequest(kit::WebView& webView, const kit::URLRequest& request,
                                                         kit::WebViewNavigationType /*type*/) {
    if (lowercased(request.url.scheme()) != "tavelin") return true;
    if (!isServiceWebPage(webView.request().url)) return false;
    const auto components = request.url.pathComponents();
    const std::string command = components.size() > 1 ? components[1] : std::string();
    auto host = mainView_.lock();
    if (!host) return false;
    if (command == "rule_cancel")
        host->Push_AlertWebviewCloseButton(*this);
    else if (command == "rule_agree")
        host->Push_AlertWebviewOKButton(*this);
    return false;
}

void AttentionWebView::webViewDidFinishLoad(kit::WebView& /*webView*/) {
    indicatorHidden(true);
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
}
