/*
 * Shows a help or rules page in a web view. A toolbar below it holds back, forward and reload
 * buttons. The page comes from helpPage, using the page ID, the manual index and the first
 * preferred language. Post pages go through loadRulePage; other pages are a plain request sent
 * after emptying the URL cache. ActivityView_ covers the web area until the first load ends, and a
 * finished load and a failed load are handled the same way: the overlay fades, the network
 * indicator goes off and history_ follows the web view. The right bar button is Close when the
 * screen is shown modally, or Inquiry, which opens a mail form to support.
 */
#include "account/SettingDetailViewController.h"

#include "account/AAMFeedbackViewController.h"
#include "account/HelpPages.h"
#include "core/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/RulePage.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CenterButton.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/Device.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/TabBar.h"
#include "ui/TabBarController.h"
#include "ui/Toolbar.h"
#include "ui/URLCache.h"

namespace {

constexpr double kToolbarHeight = 44;

}  // namespace

// Clears the delegate so the web view cannot call back into a destroyed controller, then stops any
// load still running.
SettingDetailViewController::~SettingDetailViewController() {
    if (web_view_) {
        web_view_->setDelegate({});
        if (web_view_->isLoading()) web_view_->stopLoading();
    }
}

void SettingDetailViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const kit::Rect bounds = root->bounds();
    const auto self = strongSelf<SettingDetailViewController>();
    // The web view takes the whole width, and its height is reduced by the 44-point toolbar that
    // sits below it.
    web_view_ = kit::WebView::create(kit::Rect(0, 0, bounds.width(), bounds.height() - kToolbarHeight));
    web_view_->setDelegate(weakSelf<kit::WebViewDelegate>());
    web_view_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(web_view_);
    history_ = WebHistoryBar::make(
        kit::Rect(0, bounds.height() - kToolbarHeight, bounds.width(), kToolbarHeight),
        kit::BarButtonItem::create("◀", kit::BarButtonItemStyle::Plain, self, &SettingDetailViewController::pushBackButton),
        kit::BarButtonItem::create("▶", kit::BarButtonItemStyle::Plain, self, &SettingDetailViewController::pushNextButton),
        kit::BarButtonItem::withSystemItem(kit::BarButtonSystemItem::Refresh, self,
                                           &SettingDetailViewController::pushReloadButton));
    // The flexible top margin keeps the toolbar at the bottom when the view resizes.
    history_.toolbar->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    root->addSubview(history_.toolbar);
    // Covers only the web area and is shown from the start. MainActivityView_ covers everything,
    // the toolbar included, and starts hidden.
    ActivityView_ = ActivityView::create(web_view_->frame());
    ActivityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(ActivityView_);
    MainActivityView_ = MainActivityView::create(bounds);
    MainActivityView_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    root->addSubview(MainActivityView_);
}

void SettingDetailViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle("");
    ActivityView_->setHidden(false);
    MainActivityView_->setHidden(true);
    // Back and forward stay disabled until a load ends and history_ follows the web view.
    history_.back->setEnabled(false);
    history_.forward->setEnabled(false);
    // _isShowModalView must be set before the view loads.
    if (_isShowModalView)
        navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
            localized("Close"), kit::BarButtonItemStyle::Plain, strongSelf<SettingDetailViewController>(),
            &SettingDetailViewController::PushDoneButton));
    // Runs right away, after the Close button is set, so an Inquiry button set inside it replaces
    // Close.
    viewDidLoad_new_thread();
}

void SettingDetailViewController::viewDidLoad_new_thread() {
    const auto& languages = kit::Device::current().preferredLanguages;
    // With no preferred language, an empty string is passed to helpPage.
    const std::string language = languages.empty() ? std::string() : languages.front();
    const auto page = helpPage(_PageID, _manualIndex, language);
    // With no page, the spinner is hidden, nothing loads and history stays disabled.
    if (!page) {
        ActivityView_->setHidden(true);
        return;
    }
    if (page->post) {
        loadRulePage(*web_view_, page->address);  // empties the URL cache first
    } else {
        // Emptying the cache makes the page come from the network.
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        // An address that does not parse loads nothing.
        if (const auto url = kit::URL::parse(page->address)) {
            kit::URLRequest request;
            request.url = *url;
            web_view_->loadRequest(request);
        }
    }
    // Inquiry pages take the right bar slot, replacing Close if it was set.
    if (page->inquiry)
        navigationItem().setRightBarButtonItem(kit::BarButtonItem::create(
            localized("Inquiry"), kit::BarButtonItemStyle::Plain, strongSelf<SettingDetailViewController>(),
            &SettingDetailViewController::PushInquiryButton));
}

void SettingDetailViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    setCenterButtonHidden(true);
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void SettingDetailViewController::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    if (auto tabs = tabBarController(); tabs && tabs->tabBar()) tabs->tabBar()->setHidden(true);
}

void SettingDetailViewController::viewWillDisappear(bool animated) {
    // Restores the center button that viewWillAppear hid.
    setCenterButtonHidden(false);
    UVBaseViewController::viewWillDisappear(animated);
}

void SettingDetailViewController::pushBackButton(kit::BarButtonItem& /*sender*/) { history_.goBack(*web_view_); }

void SettingDetailViewController::pushNextButton(kit::BarButtonItem& /*sender*/) { history_.goForward(*web_view_); }

// If a load is running, both overlays are hidden and the load is stopped before reloading. The
// network indicator stays on until a load finishes or fails.
void SettingDetailViewController::pushReloadButton(kit::BarButtonItem& /*sender*/) {
    ActivityView_->setHidden(false);
    kit::Application::shared().setNetworkActivityIndicatorVisible(true);
    if (web_view_->isLoading()) {
        ActivityView_->setHidden(true);
        MainActivityView_->setHidden(true);
        web_view_->stopLoading();
    }
    web_view_->reload();
}

void SettingDetailViewController::PushDoneButton(kit::BarButtonItem& /*sender*/) { dismissViewController(true); }

void SettingDetailViewController::PushInquiryButton(kit::BarButtonItem& /*sender*/) {
    auto form = AAMFeedbackViewController::create();
    // The form is addressed to the support address, with empty Cc and Bcc lists.
    form->setToRecipients({AppSettings::shared().supportMailAddress()});
    form->setCcRecipients({});
    form->setBccRecipients({});
    // Wrapped in its own navigation controller and presented modally over this screen.
    presentViewController(kit::NavigationController::create(form), true);
}

void SettingDetailViewController::webViewDidFinishLoad(kit::WebView& /*webView*/) {
    // The overlay fades rather than hiding at once.
    ActivityView_->fadeOut();
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    followHistory();
}

void SettingDetailViewController::webViewDidFailLoadWithError(kit::WebView& /*webView*/, const kit::Error& /*error*/) {
    ActivityView_->fadeOut();
    kit::Application::shared().setNetworkActivityIndicatorVisible(false);
    // A failed load ends exactly as a finished one does, so the buttons still follow what the web
    // view holds.
    followHistory();
}

void SettingDetailViewController::followHistory() {
    history_.follow(*web_view_);
}
