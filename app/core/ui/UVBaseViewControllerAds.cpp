// The ad banners of the screen base.
#include "core/AppSettings.h"
#include "core/ui/UVBaseViewController.h"

namespace {

// The standard 320 × 50 banner frame, shared by nend and AMoAd banners.
const kit::Rect kBannerFrame(0, 0, 320, 50);
const kit::Rect kBigBannerFrame(0, 0, 320, 250);

// The delegate is cleared before the reference is dropped, so a banner still held by its superview
// no longer calls back into this screen.
void letGo(std::shared_ptr<kit::NendAdView>& banner) {
    if (!banner) return;
    banner->setDelegate({});
    banner.reset();
}

// Beyond clearing the delegate, the AMoAd banner is also detached from its root view controller
// and its rotation is stopped.
void letGo(std::shared_ptr<kit::AMoAdView>& banner) {
    if (!banner) return;
    banner->setDelegate({});
    banner->setRootViewController({});
    banner->stopRotation();
    banner.reset();
}

}  // namespace

// All three kept banners are released the same way as when a new one replaces them.
UVBaseViewController::~UVBaseViewController() {
    letGo(nadView_);
    letGo(amoadView_);
    letGo(amoadBigView_);
}

std::shared_ptr<kit::NendAdView> UVBaseViewController::retuenNendAdView(const std::string& apiKey,
                                                                         const std::string& spotID) {
    // Only a second name for reloadNendAdView.
    return reloadNendAdView(apiKey, spotID);
}

std::shared_ptr<kit::NendAdView> UVBaseViewController::reloadNendAdView(const std::string& apiKey,
                                                                         const std::string& spotID) {
    // The screen's previous nend banner is let go first, so at most one is kept.
    letGo(nadView_);
    nadView_ = kit::NendAdView::create(kBannerFrame);
    nadView_->setNendID(apiKey, spotID);
    nadView_->setDelegate(weakSelf<kit::NendAdViewDelegate>());
    // weakSelf needs the screen's shared handle, which is why these helpers are called only from
    // viewDidLoad on.
    nadView_->setRootViewController(weakSelf<kit::ViewController>());
    nadView_->load();
    return nadView_;
}

std::shared_ptr<kit::AMoAdView> UVBaseViewController::returnAmoad(const std::string& siteID) {
    return reloadAmoad(siteID);
}

std::shared_ptr<kit::AMoAdView> UVBaseViewController::reloadAmoad(const std::string& siteID) {
    letGo(amoadView_);
    amoadView_ = makeAmoad(kBannerFrame, siteID);
    return amoadView_;
}

std::shared_ptr<kit::AMoAdView> UVBaseViewController::returnAmoadBigBanner(const std::string& siteID) {
    letGo(amoadBigView_);
    amoadBigView_ = makeAmoad(kBigBannerFrame, siteID);
    return amoadBigView_;
}

std::shared_ptr<kit::AMoAdView> UVBaseViewController::makeAmoad(kit::Rect frame, const std::string& siteID) {
    auto banner = kit::AMoAdView::create(frame);
    banner->setDelegate(weakSelf<kit::AMoAdViewDelegate>());
    banner->setContentSizeIdentifier(1);
    banner->setRotationEnabled(true);
    banner->setSid(siteID);
    banner->setRotationAnimationTransition(1);
    banner->setClickAnimationTransition(1);
    // Rotation starts at once. viewWillAppear and viewWillDisappear then start and stop it with
    // the screen's visibility.
    banner->startRotation();
    return banner;
}

// The argument is ignored; the unit id comes from AppSettings.
std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::returnAdmob(const kit::ObjectRef& /*unused*/) {
    return requestNewAdmobView();
}

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::reinitializeAdmob() { return requestNewAdmobView(); }

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::returnJapanAdmob(const std::string& adUnitID) {
    return requestNewJapanAdmobView(adUnitID);
}

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::reinitializeJapanAdmob(const std::string& adUnitID) {
    return requestNewJapanAdmobView(adUnitID);
}

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::requestNewAdmobView() {
    // The application's own unit id is read from AppSettings under "admob_unit_id" at each call.
    return makeAdmob(AppSettings::shared().value("admob_unit_id"), true);
}

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::requestNewJapanAdmobView(const std::string& adUnitID) {
    return makeAdmob(adUnitID, false);
}

std::shared_ptr<kit::AdMobBannerView> UVBaseViewController::makeAdmob(const std::string& adUnitID,
                                                                      bool screenIsDelegate) {
    auto banner = kit::AdMobBannerView::create();
    banner->setAdUnitID(adUnitID);
    banner->setRootViewController(weakSelf<kit::ViewController>());
    // Only banners with the application's own id report to the screen; banners with a given id
    // have no delegate.
    if (screenIsDelegate) banner->setDelegate(weakSelf<kit::AdMobBannerViewDelegate>());
    banner->loadRequest();
    return banner;
}

void UVBaseViewController::admobLoadStop(bool stop, std::shared_ptr<kit::AdMobBannerView>& adView) {
    // With stop false or an empty reference, nothing changes.
    if (!stop || !adView) return;
    adView->setDelegate({});
    // Drops only the caller's reference; the banner is not removed from its superview here.
    adView.reset();
}
