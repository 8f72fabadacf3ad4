/*
 * A banner that records its making and each load, pause and resume in ServiceLog; load answers its
 * delegate later, through the main run loop.
 */
#include "services/NendAdView.h"

#include "foundation/RunLoop.h"
#include "services/ServiceLog.h"

namespace kit {

NendAdView::NendAdView(Rect frame) : View(frame) { ServiceLog::record({"nend", "create", {}, {}}); }

void NendAdView::setNendID(std::string apiKey, std::string spotID) {
    apiKey_ = std::move(apiKey);
    spotID_ = std::move(spotID);
}

void NendAdView::load() {
    ServiceLog::record({"nend", "load", {}, {}});
    // With no delegate at load time, nothing is posted.
    if (delegate_.expired()) return;
    // The weak capture lets the view be freed before the posted turn, in which case nobody hears.
    // The delegate is looked up again on that turn.
    RunLoop::main().post([weak = weakSelf<NendAdView>()] {
        auto self = weak.lock();
        if (auto d = self ? self->delegate() : nullptr) d->nadViewDidFinishLoad(*self);
    });
}

void NendAdView::pause() {
    paused_ = true;
    ServiceLog::record({"nend", "pause", {}, {}});
}

void NendAdView::resume() {
    paused_ = false;
    ServiceLog::record({"nend", "resume", {}, {}});
}

void NendAdView::describe(Dict& out) const {
    View::describe(out);
    out.set("ad", "nend");
}

}  // namespace kit
