/*
 * Logs the banner's making and each load request; a request made while a delegate is set posts
 * adViewDidReceiveAd to the main loop, re-reading banner and delegate weakly so either one
 * released meanwhile is skipped.
 */
#include "services/AdMobBannerView.h"

#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"

namespace kit {

AdMobBannerView::AdMobBannerView() : View(Rect(0, 0, 320, 50)) { ServiceLog::record({"AdMob", "create", {}, {}}); }

void AdMobBannerView::loadRequest() {
    ServiceLog::record({"AdMob", "loadRequest", {}, {}});
    if (delegate_.expired()) return;
    RunLoop::main().post([weak = weakSelf<AdMobBannerView>()] {
        auto self = weak.lock();
        if (auto d = self ? self->delegate() : nullptr) d->adViewDidReceiveAd(*self);
    });
}

void AdMobBannerView::describe(Dict& out) const {
    View::describe(out);
    out.set("ad", "AdMob");
}

}  // namespace kit
