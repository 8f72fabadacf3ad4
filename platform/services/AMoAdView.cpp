/*
 * Records the banner's making and each start and stop in ServiceLog; a start also posts one
 * delegate callback to the main loop, but only when a delegate is set at that moment.
 */
#include "services/AMoAdView.h"

#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"

namespace kit {

AMoAdView::AMoAdView(Rect frame) : View(frame) { ServiceLog::record({"AMoAd", "create", {}, {}}); }

void AMoAdView::startRotation() {
    rotating_ = true;
    ServiceLog::record({"AMoAd", "startRotation", {}, {}});
    if (delegate_.expired()) return;
    // The view is captured weakly and the delegate is read again when the callback runs, so a
    // banner or delegate released in between hears nothing.
    RunLoop::main().post([weak = weakSelf<AMoAdView>()] {
        auto self = weak.lock();
        if (auto d = self ? self->delegate() : nullptr) d->AMoAdViewDidReceiveAd(*self);
    });
}

void AMoAdView::stopRotation() {
    rotating_ = false;
    ServiceLog::record({"AMoAd", "stopRotation", {}, {}});
}

void AMoAdView::describe(Dict& out) const {
    View::describe(out);
    out.set("ad", "AMoAd");
}

}  // namespace kit
