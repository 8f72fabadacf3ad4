// The home screen's ad frames: in the Japan region the service's ad pages in three web views
// (header, middle in the users row, footer), elsewhere three AdMob banners; stopped while the
// screen is away.
#include "core/AdWebPage.h"
#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "home/FirstViewController.h"
#include "home/FirstViewControllerPages.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/TableViewCell.h"
#include "ui/URLCache.h"

namespace {

// Tag that marks the middle-ad frame inside the users row, so placeMiddleAdFrame can find the
// frame it added earlier and remove it when the row is set up again.
constexpr int kMiddleAdFrameTag = 7401;
// First loads, footer reloads and the middle page on restart use 10 s. The header reload and the
// middle page on a page switch use 30 s.
constexpr double kFirstLoadTimeout = 10;
constexpr double kPageLoadTimeout = 30;

bool inJapan() { return getLocaleRegion() == 1; }

// Builds the ad page address, e.g. "icontop_middle.html" becomes the base address followed by
// "/ad/icontop_middle.html".
std::string adPage(const char* name) { return AppSettings::shared().adWebBaseURL() + "/ad/" + name; }

// Centres a started spinner in the holder's bounds, e.g. (160, 25) in a 320×50 frame. It is
// returned so webViewDidFinishLoad can hide it; spinners whose result is dropped keep turning
// behind the ad.
std::shared_ptr<kit::ActivityIndicatorView> spinnerIn(kit::View& holder, kit::ActivityIndicatorStyle style) {
    auto spinner = kit::ActivityIndicatorView::create(style);
    spinner->setCenter({holder.bounds().width() / 2, holder.bounds().height() / 2});
    holder.addSubview(spinner);
    spinner->startAnimating();
    return spinner;
}

std::shared_ptr<kit::View> blackFrame(kit::Rect frame) {
    auto view = kit::View::create(frame);
    view->setBackgroundColor(kit::Color::black());
    return view;
}

// A null spinner is skipped, because the indicator members are created only in the Japan branch of
// buildAdFrames.
void showSpinner(const std::shared_ptr<kit::ActivityIndicatorView>& spinner) {
    if (!spinner) return;
    spinner->setHidden(false);
    spinner->startAnimating();
}

// A null web view is skipped, so stopLoadAdView and pointAdsAtPage can pass members that were
// never created. A load in progress is stopped before the content is replaced.
void emptyWebView(const std::shared_ptr<kit::WebView>& webView) {
    if (!webView) return;
    webView->stopLoading();
    webView->loadHTMLString("");
}

}  // namespace

// Forwards to the free loadAdPage (hence the global qualifier) and skips a web view that does not
// exist.
void FirstViewController::loadAdPage(const std::shared_ptr<kit::WebView>& webView, const std::string& address,
                                     double timeout) {
    if (webView) ::loadAdPage(*webView, address, timeout);
}

// Needs menuView_ and topTableView_ to exist, since both are dereferenced. The 320×50 header frame
// starts one point above the bottom of the menu view and is added to it last.
void FirstViewController::buildAdFrames() {
    auto header = blackFrame(kit::Rect(0, menuView_->frame().height() - 1, 320, 50));
    spinnerIn(*header, kit::ActivityIndicatorStyle::White);
    auto delegate = weakSelf<kit::WebViewDelegate>();
    if (inJapan()) {
        AdWebView_ = kit::WebView::create(kit::Rect(0, 0, 320, 50));
        AdWebView_->setDelegate(delegate);
        AdWebView_Center_ = kit::WebView::create(kit::Rect(0, 0, 300, 250));
        AdWebView_Center_->setDelegate(delegate);
        AdWebView_Center_->scrollView()->setScrollEnabled(false);
        cellAdView_ = blackFrame(kit::Rect(0, 0, 300, 250));
        AdWebView_Footer_ = kit::WebView::create(kit::Rect(0, 0, 320, 50));
        AdWebView_Footer_->setDelegate(delegate);

        // Clears the shared URL cache before the first ad loads, so those requests cannot be
        // answered from earlier cached responses.
        kit::URLCache::sharedURLCache().removeAllCachedResponses();
        loadAdPage(AdWebView_, adPage(spec(kIconPage).adHeader), kFirstLoadTimeout);
        loadAdPage(AdWebView_Center_, adPage("icontop_middle.html"), kFirstLoadTimeout);
        loadAdPage(AdWebView_Footer_, adPage(spec(kIconPage).adFooter), kFirstLoadTimeout);

        header->addSubview(AdWebView_);
        headerAdIndicator_ = spinnerIn(*header, kit::ActivityIndicatorStyle::Gray);
        cellAdView_->addSubview(AdWebView_Center_);
        centerAdIndicator_ = spinnerIn(*cellAdView_, kit::ActivityIndicatorStyle::Gray);
        // The footer spinner sits inside the footer web view itself, because the web view is the
        // table footer with no black frame around it.
        footerAdIndicator_ = spinnerIn(*AdWebView_Footer_, kit::ActivityIndicatorStyle::Gray);
        topTableView_->setTableFooterView(AdWebView_Footer_);
    } else {
        // Banners are created only when missing, so a second build reuses the existing ones.
        if (!topAdView_) topAdView_ = returnAdmob();
        if (!centerAdView_) centerAdView_ = returnAdmob();
        if (!footerAdView_) footerAdView_ = returnAdmob();
        header->addSubview(topAdView_);
        auto footer = blackFrame(kit::Rect(0, 0, 320, 50));
        spinnerIn(*footer, kit::ActivityIndicatorStyle::White);
        footer->addSubview(footerAdView_);
        topTableView_->setTableFooterView(footer);
    }
    menuView_->addSubview(header);
}

void FirstViewController::setURLToAdWebView(const std::string& address) {
    // Outside region 1 the AdMob banners refresh themselves, so there is nothing to point at a
    // page.
    if (!inJapan()) return;
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    loadAdPage(AdWebView_, address, kPageLoadTimeout);
    showSpinner(headerAdIndicator_);
}

void FirstViewController::setURLToFooterAdWebView(const std::string& address) {
    if (!inJapan()) return;
    // The footer is detached while its page reloads, then set again so the table lays out the
    // footer view anew.
    topTableView_->setTableFooterView(nullptr);
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    loadAdPage(AdWebView_Footer_, address, kFirstLoadTimeout);
    topTableView_->setTableFooterView(AdWebView_Footer_);
    showSpinner(footerAdIndicator_);
}

// Called on a page switch. Only the icons page has a middle ad; on the other pages the middle web
// view is emptied so its old page stops.
void FirstViewController::pointAdsAtPage(int page) {
    setURLToAdWebView(adPage(spec(page).adHeader));
    setURLToFooterAdWebView(adPage(spec(page).adFooter));
    if (page == kIconPage) {
        showSpinner(centerAdIndicator_);
        loadAdPage(AdWebView_Center_, adPage("icontop_middle.html"), kPageLoadTimeout);
    } else {
        emptyWebView(AdWebView_Center_);
    }
}

// In region 1 the three web views are emptied; otherwise each AdMob banner is stopped through
// admobLoadStop.
void FirstViewController::stopLoadAdView() {
    if (inJapan()) {
        for (const auto& webView : {AdWebView_, AdWebView_Center_, AdWebView_Footer_}) emptyWebView(webView);
        return;
    }
    admobLoadStop(true, topAdView_);
    admobLoadStop(true, centerAdView_);
    admobLoadStop(true, footerAdView_);
}

// Does nothing before initialized_ is set. Outside region 1 it only recreates banners that are
// null. In region 1 it reloads the current page's header and footer, and the middle ad only on the
// icons page.
void FirstViewController::restartLoadAdView() {
    if (!initialized_) return;
    if (!inJapan()) {
        for (auto* banner : {&topAdView_, &centerAdView_, &footerAdView_})
            if (!*banner) *banner = reinitializeAdmob();
        return;
    }
    kit::URLCache::sharedURLCache().removeAllCachedResponses();
    setURLToAdWebView(adPage(spec(segMenuCheck_).adHeader));
    setURLToFooterAdWebView(adPage(spec(segMenuCheck_).adFooter));
    if (segMenuCheck_ == kIconPage) {
        showSpinner(centerAdIndicator_);
        loadAdPage(AdWebView_Center_, adPage("icontop_middle.html"), kFirstLoadTimeout);
    }
}

// The frame under the popular users that shows the middle ad; the cell keeps one.
void FirstViewController::placeMiddleAdFrame(kit::TableViewCell& usersRow) {
    // Removes the frame from an earlier pass so a reused cell never stacks two frames.
    if (auto previous = usersRow.viewWithTag(kMiddleAdFrameTag)) previous->removeFromSuperview();
    const bool japan = inJapan();
    // In region 1 the 300×250 frame at x 10 leaves 10 on each side of a 320-wide row. Elsewhere a
    // full-width 320×50 banner frame is used.
    auto frame = blackFrame(japan ? kit::Rect(10, 142, 300, 250) : kit::Rect(0, 132, 320, 50));
    frame->setTag(kMiddleAdFrameTag);
    spinnerIn(*frame, kit::ActivityIndicatorStyle::White);
    // If the ad view does not exist yet, the row shows only the black frame with its spinner.
    if (const auto& ad = japan ? cellAdView_ : std::static_pointer_cast<kit::View>(centerAdView_)) frame->addSubview(ad);
    usersRow.addSubview(frame);
}

bool FirstViewController::webViewShouldStartLoadWithRequest(kit::WebView& /*webView*/, const kit::URLRequest& request,
                                                            kit::WebViewNavigationType type) {
    // All three web views share one link policy, decided by adWebViewShouldStartLoad from the
    // request and its navigation type.
    return adWebViewShouldStartLoad(request, type);
}

// Finds the spinner belonging to the finished web view by identity. A web view that is not one of
// the three is ignored.
void FirstViewController::webViewDidFinishLoad(kit::WebView& webView) {
    std::shared_ptr<kit::ActivityIndicatorView> spinner;
    if (&webView == AdWebView_.get()) spinner = headerAdIndicator_;
    else if (&webView == AdWebView_Center_.get()) spinner = centerAdIndicator_;
    else if (&webView == AdWebView_Footer_.get()) spinner = footerAdIndicator_;
    if (!spinner) return;
    spinner->stopAnimating();
    spinner->setHidden(true);
}
