/*
 * Builds a web view with a toolbar below it and a busy overlay over it, loads the translate
 * address from AppSettings when the view loads, and keeps the back and forward buttons in step
 * with the web view's history through the delegate callbacks. loadView must create _webView, the
 * bar items and _activityView before viewDidLoad, which disables the items, shows the overlay and
 * starts the first load. Each toolbar action turns on the network indicator; webViewDidFinishLoad,
 * also reached on failure, fades the overlay, turns the indicator off and re-enables the buttons
 * from canGoBack and canGoForward.
 */
#include "detail/CommentTranslateViewController.h"

#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/ui/ActivityView.h"
#include "foundation/Bundle.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/Toolbar.h"
#include "ui/URLCache.h"

namespace {

// The toolbar keeps this height at the bottom and the web view takes the rest of the root's
// height.
constexpr double kToolbarHeight = 44;

void networkIndicator(bool visible) { kit::Application::shared().setNetworkActivityIndicatorVisible(visible); }

}  // namespace

CommentTranslateViewController::~CommentTranslateViewController() {
    // Clearing the delegate first keeps the web view from calling into a controller being
    // destroyed, and a load still running is stopped.
    if (_webView) {
        _webView->setDelegate({});
        if (_webView->isLoading()) _webView->stopLoading();
    }
}

void CommentTranslateViewController::loadView() {
    auto root = kit::View::create(kit::Screen::main().applicationFrame());
    root->setBackgroundColor(kit::Color::white());
    setView(root);
    const kit::Rect bounds = root->bounds();
    // For example, a root 460 points tall gives a web view 416 tall and puts the toolbar at y 416.
    const double webHeight = bounds.height() - kToolbarHeight;

    _webView = kit::WebView::create(kit::Rect(0, 0, bounds.width(), webHeight));
    _webView->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    _webView->setScalesPageToFit(true);
    // The controller is passed as its own delegate through weakSelf, while the bar items below
    // take strongSelf as their target.
    _webView->setDelegate(weakSelf<kit::WebViewDelegate>());
    root->addSubview(_webView);

    const auto self = strongSelf<CommentTranslateViewController>();
    _goBackButton = kit::BarButtonItem::create(kit::Bundle::main().localizedString("Back"),
                                               kit::BarButtonItemStyle::Plain, self,
                                               &CommentTranslateViewController::pushBackButton);
    _goForwardButton = kit::BarButtonItem::create(kit::Bundle::main().localizedString("Forward"),
                                                  kit::BarButtonItemStyle::Plain, self,
                                                  &CommentTranslateViewController::pushNextButton);
    reloadButton_ = kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::Refresh, self,
                                                       &CommentTranslateViewController::pushReloadButton);
    toolbar_ = kit::Toolbar::create(kit::Rect(0, webHeight, bounds.width(), kToolbarHeight));
    toolbar_->setItems({_goBackButton, _goForwardButton,
                        kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::FlexibleSpace), reloadButton_});
    // A flexible width and top margin keep the toolbar at the bottom as the root resizes, while
    // the web view and overlay stretch with flexible size.
    toolbar_->setAutoresizingMask(kit::AutoresizingFlexibleWidth | kit::AutoresizingFlexibleTopMargin);
    root->addSubview(toolbar_);

    _activityView = ActivityView::create(kit::Rect(0, 0, bounds.width(), webHeight));
    _activityView->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(_activityView);
}

void CommentTranslateViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    navigationItem().setRightBarButtonItem(
        kit::BarButtonItem::create(kit::Bundle::main().localizedString("Close"), kit::BarButtonItemStyle::Plain,
                                   strongSelf<CommentTranslateViewController>(),
                                   &CommentTranslateViewController::PushDoneButton));
    _goBackButton->setEnabled(false);
    _goForwardButton->setEnabled(false);
    _activityView->setHidden(false);

    // The shared cache is emptied before the first load so the page is fetched anew rather than
    // served from an earlier response.
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    kit::URLRequest request;
    // When the setting does not parse as a URL, the request is loaded with its url left as
    // default-constructed.
    if (const auto url = kit::URL::parse(AppSettings::shared().translateURL())) request.url = *url;
    kit::URLCache::sharedURLCache().removeCachedResponseForRequest(request);
    _webView->loadRequest(request);
}

void CommentTranslateViewController::viewWillAppear(bool animated) {
    // Only when AppDelegate::shared returns an object is its main view cleared.
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    kit::ViewController::viewWillAppear(animated);
}

void CommentTranslateViewController::PushDoneButton(kit::BarButtonItem& /*sender*/) {
    dismissViewController(true);
}

void CommentTranslateViewController::pushBackButton(kit::BarButtonItem& /*sender*/) {
    // Does nothing without history; otherwise the button stays disabled until the next finished
    // load sets it again from the web view's history.
    if (!_webView->canGoBack()) return;
    networkIndicator(true);
    _goBackButton->setEnabled(false);
    _webView->goBack();
}

void CommentTranslateViewController::pushNextButton(kit::BarButtonItem& /*sender*/) {
    if (!_webView->canGoForward()) return;
    networkIndicator(true);
    _goForwardButton->setEnabled(false);
    _webView->goForward();
}

void CommentTranslateViewController::pushReloadButton(kit::BarButtonItem& /*sender*/) {
    _activityView->setHidden(false);
    networkIndicator(true);
    // The overlay is shown, then hidden again when a load was already running, so a reload that
    // interrupts a load runs without the overlay.
    if (_webView->isLoading()) {
        _activityView->setHidden(true);
        _webView->stopLoading();
    }
    _webView->reload();
}

void CommentTranslateViewController::webViewDidFinishLoad(kit::WebView& webView) {
    // Ends the wait for any load, whether started by viewDidLoad, a toolbar button or a link in
    // the page.
    _activityView->fadeOut();
    networkIndicator(false);
    _goBackButton->setEnabled(webView.canGoBack());
    _goForwardButton->setEnabled(webView.canGoForward());
}

// A page that could not load ends the wait as a finished one does, so the buttons work again.
void CommentTranslateViewController::webViewDidFailLoadWithError(kit::WebView& webView, const kit::Error& /*error*/) {
    webViewDidFinishLoad(webView);
}
