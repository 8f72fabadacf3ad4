/*
 * Runs one sign-in page. viewDidLoad builds the web view and spinner and loads requestURLString_.
 * The web view's delegate calls drive the spinner and pass each address through tokenTextOf, which
 * catches the redirect carrying the token text. A caught text either becomes returnCode_ and shows
 * an alert whose button closes the page, or becomes refused_ and closes the page at once.
 * viewDidDisappear turns returnCode_, refused_ and err_ into one report to the weakly held
 * delegate; AuthorizeDelegate stores such a report and ends a nested run of the main loop.
 */
#include "TCWeiBoSDK/TCWBAuthorizeViewController.h"

#include "TCWeiBoSDK/TCWBTokenGrant.h"
#include "TCWeiBoSDK/TokenText.h"
#include "core/LocaleHelpers.h"
#include "foundation/Bundle.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

namespace {

constexpr double kLoadTimeout = 60;
constexpr double kWaitCapSeconds = 3600;  // a person may take long over the page

std::string languageText(const char* key) { return kit::Bundle::main().localizedString(key, "Language"); }

}  // namespace

void TCWBAuthorizeViewController::setExpectedRedirect(std::string redirectURI, std::string state) {
    redirectURI_ = std::move(redirectURI);
    state_ = std::move(state);
}

void TCWBAuthorizeViewController::viewDidLoad() {
    setTitle(languageText("Auth"));
    navigationItem().setLeftBarButtonItem(kit::BarButtonItem::create(
        languageText("Cancel"), kit::BarButtonItemStyle::Bordered, strongSelf<TCWBAuthorizeViewController>(),
        &TCWBAuthorizeViewController::onButtonCancel));
    const std::string model = getDeviceModel();
    // An empty model also takes the 568-point height.
    const double height = model.empty() || model.find("iPhone5") != std::string::npos ? 568 : 480;
    webView_ = kit::WebView::create({0, 0, 320, height});
    webView_->setDelegate(weakSelf<TCWBAuthorizeViewController>());
    view()->addSubview(webView_);
    indicatorView_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::Gray);
    indicatorView_->setCenter({160, 200});
    view()->addSubview(indicatorView_);
    kit::URLRequest request;
    // An address that does not parse leaves the request with its default url.
    if (auto url = kit::URL::parse(requestURLString_)) request.url = *url;
    request.timeoutInterval = kLoadTimeout;
    request.cachePolicy = kit::CachePolicy::ReloadIgnoringLocalCacheData;
    webView_->loadRequest(request);
}

std::optional<std::string> TCWBAuthorizeViewController::tokenTextOf(const std::string& address) const {
    // Unless both expected values are set, no address is ever caught. The prefix test means a
    // redirect "R" also matches "R/more".
    if (redirectURI_.empty() || state_.empty() || !address.starts_with(redirectURI_)) return std::nullopt;
    const auto hash = address.find('#');
    if (hash == std::string::npos) return std::nullopt;
    std::string fragment = address.substr(hash + 1);
    const auto pairs = tokenTextPairs(fragment);
    const auto state = pairs.find("state");
    // A fragment without this sign-in's state is ignored, and its page loads normally.
    if (state == pairs.end() || state->second != state_) return std::nullopt;
    return fragment;
}

bool TCWBAuthorizeViewController::webViewShouldStartLoadWithRequest(kit::WebView&, const kit::URLRequest& request,
                                                                    kit::WebViewNavigationType) {
    auto tokenText = tokenTextOf(request.url.absoluteString());
    // The web view loads every address, caught or not.
    if (!tokenText) return true;
    if (tcwbTokenGrant(*tokenText)) {
        returnCode_ = std::move(*tokenText);
        refused_.reset();
        // The page closes only when the alert's button is tapped.
        kit::AlertView::create("", "授权成功", weakSelf<TCWBAuthorizeViewController>(), "确定")->show();
    } else {
        // An error text, or a token the engine would not take: the failure is reported at once.
        returnCode_.reset();
        refused_ = tokenTextError(*tokenText);
        // Dismissed without animation; with no presenting controller the page stays up.
        if (presentingViewController()) dismissViewController(false);
    }
    return true;
}

void TCWBAuthorizeViewController::webViewDidStartLoad(kit::WebView&) {
    if (indicatorView_) indicatorView_->startAnimating();
}

void TCWBAuthorizeViewController::webViewDidFinishLoad(kit::WebView&) {
    if (indicatorView_) indicatorView_->stopAnimating();
}

void TCWBAuthorizeViewController::webViewDidFailLoadWithError(kit::WebView&, const kit::Error& error) {
    if (indicatorView_) indicatorView_->stopAnimating();
    // Only the latest load error is kept, and it is reported only when no token text was caught.
    err_ = tcwbErrorFrom(error);
}

void TCWBAuthorizeViewController::alertViewClickedButtonAtIndex(kit::AlertView&, int) { close(); }

void TCWBAuthorizeViewController::onButtonCancel() { close(); }

void TCWBAuthorizeViewController::close() {
    if (presentingViewController()) dismissViewController(true);
}

void TCWBAuthorizeViewController::viewDidDisappear(bool animated) {
    // reported_ makes the report happen once, even if the page disappears again.
    if (!reported_) {
        reported_ = true;
        // Keeps the page alive while the delegate runs.
        const auto self = strongSelf<TCWBAuthorizeViewController>();
        const auto delegate = delegate_.lock();
        if (returnCode_) {
            if (delegate) delegate->authorizeDidSucceedWithAccessToken(*this, *returnCode_);
        } else {
            // A refused token text takes precedence over any load error.
            if (refused_) err_ = refused_;
            if (!err_) err_ = tcwbNoTokenError();
            if (delegate) delegate->authorizeDidFailuredWithError(*this, *err_);
        }
    }
    kit::ViewController::viewDidDisappear(animated);
}

// Stops loading and clears the web view's delegate, so no callback reaches the page being
// destroyed.
TCWBAuthorizeViewController::~TCWBAuthorizeViewController() {
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate({});
    }
}

void AuthorizeDelegate::authorizeDidSucceedWithAccessToken(TCWBAuthorizeViewController&, const std::string& tokenText) {
    returnCode_ = tokenText;
    reported_ = true;
}

void AuthorizeDelegate::authorizeDidFailuredWithError(TCWBAuthorizeViewController&, const TCWBError& error) {
    err_ = error;
    reported_ = true;
}

void AuthorizeDelegate::wait() {
    // Returns when either report sets reported_, or after the cap with neither value set.
    kit::RunLoop::main().runUntil([this] { return reported_; }, kWaitCapSeconds);
}
