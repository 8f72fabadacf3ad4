/*
 * Runs the Twitter PIN sign-in page: at start it has the engine fetch a request token if no
 * consumer exists yet, then loads the authorize page in a web view that stays hidden until a load
 * finishes. Each later page load is searched for a 7-character PIN, and a 7-digit string copied to
 * the pasteboard also counts as one. A cancel or deny form post, a missing request token, or the
 * cancel button ends the page instead. The end() guard makes sure the delegate hears exactly one
 * outcome and that dismissal is scheduled only once.
 */
#include "social/SA_OAuthTwitterController.h"

#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "social/SA_OAuthTwitterEngine.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Animation.h"
#include "ui/BarButtonItem.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/Pasteboard.h"
#include "ui/Toolbar.h"

namespace {

std::string localized(const char* key) { return kit::Bundle::main().localizedString(key); }

// Strips spaces, tabs and line breaks from both ends, so "  1234567\n" becomes "1234567". Text
// made only of those characters becomes empty.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Every byte a digit (the empty text counts).
bool isNumeric(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// Returns the inner HTML of the element with id 'oauth-pin', or of 'oauth_pin' when the first id
// is absent.
constexpr const char* kPinScript =
    "var d = document.getElementById('oauth-pin'); if (d == null) d = document.getElementById('oauth_pin'); "
    "if (d) d = d.innerHTML; d;";
// Same lookup as kPinScript, but it returns the inner HTML of the first code element inside the
// PIN element, for pages that wrap the PIN in one.
constexpr const char* kPinCodeScript =
    "var d = document.getElementById('oauth-pin'); if (d == null) d = document.getElementById('oauth_pin'); "
    "if (d) { var d2 = d.getElementsByTagName('code'); if (d2.length > 0) d2[0].innerHTML; }";

}  // namespace

// start() runs only after the page is owned by the shared pointer, because it registers the page
// itself as web-view delegate and pasteboard observer.
std::shared_ptr<SA_OAuthTwitterController> SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
    SA_OAuthTwitterEngine& engine, std::weak_ptr<SA_OAuthTwitterControllerDelegate> delegate, int orientation) {
    if (!credentialEntryRequiredWithTwitterEngine(engine)) return nullptr;
    auto page = std::make_shared<SA_OAuthTwitterController>(engine, orientation);
    page->delegate_ = std::move(delegate);
    page->start();
    return page;
}

bool SA_OAuthTwitterController::credentialEntryRequiredWithTwitterEngine(SA_OAuthTwitterEngine& engine) {
    return !engine.isAuthorized();
}

SA_OAuthTwitterController::SA_OAuthTwitterController(SA_OAuthTwitterEngine& engine, int orientation)
    : engine_(engine), orientation_(orientation) {}

// The request-token fetch is synchronous, so the authorize request below already sees its result.
void SA_OAuthTwitterController::start() {
    if (!engine_.OAuthSetup()) engine_.requestRequestToken();
    // Landscape puts a 480x288 web view under a 32-point bar, and portrait puts a 320x416 one
    // under a 44-point bar.
    webView_ = kit::WebView::create(isLandscape() ? kit::Rect(0, 32, 480, 288) : kit::Rect(0, 44, 320, 416));
    webView_->setAlpha(0);
    webView_->setDelegate(weakSelf<kit::WebViewDelegate>());
    webView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    webView_->setDataDetectorTypes(kit::DataDetectorTypeNone);
    // hasPage_ stays false when there is no request token, and viewDidAppear then ends the page as
    // denied.
    if (const auto request = engine_.authorizeURLRequest()) {
        hasPage_ = true;
        webView_->loadRequest(*request);
    }
    kit::NotificationCenter::defaultCenter().addObserver(strongSelf<SA_OAuthTwitterController>(),
                                                        &SA_OAuthTwitterController::pasteboardChanged,
                                                        kit::kPasteboardChangedNotification);
}

// Clearing the delegate and stopping the load keeps the web view from calling back into a page
// that is being destroyed.
SA_OAuthTwitterController::~SA_OAuthTwitterController() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    if (webView_) {
        webView_->setDelegate({});
        webView_->stopLoading();
    }
}

void SA_OAuthTwitterController::loadView() {
    const bool landscape = isLandscape();
    auto root = kit::View::create(landscape ? kit::Rect(0, 0, 480, 288) : kit::Rect(0, 0, 320, 460));
    root->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    setView(root);
    // The loading image sits behind the web view only in portrait.
    if (!landscape) {
        backgroundView_ = kit::ImageView::create(kit::Rect(0, 44, 320, 416));
        backgroundView_->setImage(kit::Image::imageNamed("twitter_load.png"));
        backgroundView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
        root->addSubview(backgroundView_);
    }
    // The web view is added before the navigation bar and the blocker, so both of them draw above
    // it.
    root->addSubview(webView_);

    navBar_ = kit::NavigationBar::create(landscape ? kit::Rect(0, 0, 480, 32) : kit::Rect(0, 0, 320, 44));
    navBar_->setAutoresizingMask(kit::AutoresizingFlexibleWidth | kit::AutoresizingFlexibleBottomMargin);
    auto item = kit::NavigationItem::create(localized("Twitter Info"));
    item->setLeftBarButtonItem(kit::BarButtonItem::withSystemItem(
        kit::BarButtonSystemItem::Cancel, strongSelf<SA_OAuthTwitterController>(), &SA_OAuthTwitterController::cancel));
    navBar_->pushItem(item, false);
    root->addSubview(navBar_);

    // The "Please Wait…" blocker starts invisible and is faded in and out by the load callbacks.
    // Its spinner sits at (100, 40), below the label that spans y 5 to 20.
    blockerView_ = kit::View::create(kit::Rect(0, 0, 200, 60));
    blockerView_->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.8));
    blockerView_->layer().cornerRadius = 10;
    blockerView_->setClipsToBounds(true);
    blockerView_->setAlpha(0);
    blockerView_->setCenter(kit::Point{root->bounds().width() / 2, root->bounds().height() / 2});
    auto label = kit::Label::create(kit::Rect(0, 5, 200, 15), localized("Please Wait…"));
    label->setTextColor(kit::Color::white());
    label->setFont(kit::Font::boldSystemFont(15));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setBackgroundColor(kit::Color::clear());
    blockerView_->addSubview(label);
    auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    spinner->setCenter(kit::Point{100, 30 + 10});
    spinner->startAnimating();
    blockerView_->addSubview(spinner);
    root->addSubview(blockerView_);
}

void SA_OAuthTwitterController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    if (!hasPage_) denied();  // no request token: there is no page to sign in on
}

// Built on first use, 44 points tall and as wide as the root view at that moment.
std::shared_ptr<kit::Toolbar> SA_OAuthTwitterController::pinCopyPromptBar() {
    if (!pinCopyPromptBar_) {
        const double width = view()->bounds().width();
        pinCopyPromptBar_ = kit::Toolbar::create(kit::Rect(0, 44, width, 44));
        pinCopyPromptBar_->setBarStyle(kit::BarStyle::BlackTranslucent);
        pinCopyPromptBar_->setAutoresizingMask(kit::AutoresizingFlexibleWidth | kit::AutoresizingFlexibleBottomMargin);
        pinCopyPromptBar_->setItems({kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::FlexibleSpace),
                                     kit::BarButtonItem::create(localized("Select and Copy the PIN")),
                                     kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::FlexibleSpace)});
    }
    return pinCopyPromptBar_;
}

void SA_OAuthTwitterController::showPinCopyPrompt() {
    auto bar = pinCopyPromptBar();
    // The prompt is shown only once, so later loads with no forms do nothing more.
    if (bar->superview()) return;
    const auto size = bar->frame().size;
    bar->setCenter(kit::Point{size.width / 2, size.height / 2});
    const auto& subviews = view()->subviews();
    // The bar is inserted at the navigation bar's index so it slides out from behind it. If the
    // bar is not found, the index equals the count, which puts the prompt on top.
    std::size_t below = subviews.size();
    for (std::size_t i = 0; i < subviews.size(); ++i)
        if (subviews[i] == navBar_) below = i;
    view()->insertSubview(bar, below);
    const double barBottom = navBar_->frame().size.height;
    // The prompt starts centered at half its height, hidden under the navigation bar, and slides
    // down to just below it. In portrait that moves it from y 0–44 to y 44–88.
    kit::animate(kit::kDefaultAnimationDuration,
                 [bar, size, barBottom] { bar->setCenter(kit::Point{size.width / 2, barBottom + size.height / 2}); });
}

void SA_OAuthTwitterController::pasteboardChanged(const kit::Notification& note) {
    // Only changes that added pasteboard types are looked at.
    if (note.userInfo[kit::kPasteboardChangedTypesAddedKey].count() == 0) return;
    const auto copied = kit::Pasteboard::general()->string();
    // The copied text is not trimmed, so it must be exactly 7 digits: "1234567" passes, while "
    // 1234567" and "123456" do not.
    if (copied.size() == kPinLength && isNumeric(copied)) gotPin(copied);
}

std::optional<std::string> SA_OAuthTwitterController::locateAuthPinInWebView(kit::WebView& webView) {
    // Takes the first result that trims to exactly 7 characters, whether or not those characters
    // are digits.
    for (const char* script : {kPinScript, kPinCodeScript}) {
        const auto pin = trimmed(webView.stringByEvaluatingJavaScriptFromString(script));
        if (pin.size() == kPinLength) return pin;
    }
    return std::nullopt;
}

template <class Tell>
void SA_OAuthTwitterController::end(double delay, Tell tell) {
    // ended_ is set before the delegate is told, so a callback that leads back into gotPin, denied
    // or cancel does nothing.
    if (ended_) return;
    ended_ = true;
    // Holds the page alive while the delegate is told, even if the delegate drops its last
    // reference.
    const auto self = strongSelf<SA_OAuthTwitterController>();
    if (const auto delegate = delegate_.lock()) tell(*delegate);
    // Dismissal happens only if the page still exists and is still presented. If the delegate has
    // expired, nothing is told but the page is still dismissed.
    const auto dismiss = [weak = weakSelf<SA_OAuthTwitterController>()] {
        if (auto page = weak.lock(); page && page->presentingViewController()) page->dismissViewController(true);
    };
    // The delay is the start of the closing transition, which ends with it wherever transitions are
    // run to their end.
    if (delay > 0) kit::animate(delay, {}, [dismiss](bool) { dismiss(); });
    else kit::RunLoop::main().post(dismiss);
}

void SA_OAuthTwitterController::gotPin(const std::string& pin) {
    // Checked here as well as in end(), so a PIN found after the end never reaches the engine.
    if (ended_) return;
    engine_.setPin(pin);
    // The exchange is synchronous, so isAuthorized reflects its outcome. If no user name is held,
    // the delegate gets "".
    engine_.requestAccessToken();
    const bool authorized = engine_.isAuthorized();
    end(1.0, [this, authorized](SA_OAuthTwitterControllerDelegate& delegate) {
        if (authorized)
            delegate.OAuthTwitterControllerAuthenticatedWithUsername(*this, engine_.username().value_or(""));
        else
            delegate.OAuthTwitterControllerFailed(*this);
    });
}

void SA_OAuthTwitterController::denied() {
    end(1.0, [this](SA_OAuthTwitterControllerDelegate& delegate) { delegate.OAuthTwitterControllerFailed(*this); });
}

void SA_OAuthTwitterController::cancel() {
    // A delay of 0 posts the dismissal to the next run-loop turn instead of animating.
    end(0, [this](SA_OAuthTwitterControllerDelegate& delegate) { delegate.OAuthTwitterControllerCanceled(*this); });
}

bool SA_OAuthTwitterController::webViewShouldStartLoadWithRequest(kit::WebView& webView,
                                                                  const kit::URLRequest& request,
                                                                  kit::WebViewNavigationType type) {
    const std::string body = kit::stringFromData(request.body);
    // A posted body containing "cancel=" or "deny=" means the user refused on the page, so the
    // load is blocked and the page ends as denied.
    if (body.find("cancel=") != std::string::npos || body.find("deny=") != std::string::npos) {
        denied();
        return false;
    }
    // User-started navigations dim the web view to 0.1 until webViewDidFinishLoad restores it.
    if (type != kit::WebViewNavigationType::Other) webView.setAlpha(0.1);
    return true;
}

void SA_OAuthTwitterController::webViewDidStartLoad(kit::WebView&) {
    loading_ = true;
    // The blocker exists only once loadView has run, so loads that start before then show no
    // blocker.
    if (blockerView_) kit::animate(kit::kDefaultAnimationDuration, [blocker = blockerView_] { blocker->setAlpha(1); });
}

void SA_OAuthTwitterController::webViewDidFinishLoad(kit::WebView& webView) {
    loading_ = false;
    if (firstLoad_) {
        // The first load only scrolls the page down by 200 points, on the next turn. The weak
        // pointer skips the scroll if the web view has gone.
        kit::RunLoop::main().post([weak = std::weak_ptr<kit::WebView>(webView_)] {
            if (auto view = weak.lock()) view->stringByEvaluatingJavaScriptFromString("window.scrollBy(0,200)");
        });
        firstLoad_ = false;
    } else {
        if (const auto pin = locateAuthPinInWebView(webView)) {
            // Returns with the blocker still shown and the web view's alpha unchanged, because
            // gotPin has already ended the page.
            gotPin(*pin);
            return;
        }
        // A later page with no forms and no readable PIN shows the prompt asking the user to copy
        // the PIN by hand.
        if (webView.stringByEvaluatingJavaScriptFromString("document.forms.length") == "0") showPinCopyPrompt();
    }
    if (blockerView_) kit::animate(kit::kDefaultAnimationDuration, [blocker = blockerView_] { blocker->setAlpha(0); });
    // The web view stays hidden if another load is already under way.
    webView.setAlpha(webView.isLoading() ? 0 : 1);
}
