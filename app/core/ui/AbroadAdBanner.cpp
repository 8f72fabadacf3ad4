#include "core/ui/AbroadAdBanner.h"

#include "core/LocaleHelpers.h"
#include "core/ui/UVBaseViewController.h"

namespace {

constexpr int kJapan = 1;

}  // namespace

void AbroadAdBanner::makeAtLoad(UVBaseViewController& screen, kit::View& holder) {
    initialized_ = true;
    if (getLocaleRegion() == kJapan || banner_) return;
    banner_ = screen.returnAdmob();
    if (banner_) holder.addSubview(banner_);
}

void AbroadAdBanner::stop(UVBaseViewController& screen) {
    if (getLocaleRegion() == kJapan || !banner_) return;
    banner_->removeFromSuperview();
    screen.admobLoadStop(true, banner_);
}

void AbroadAdBanner::restart(UVBaseViewController& screen, kit::View& holder) {
    if (!initialized_ || getLocaleRegion() == kJapan || banner_) return;
    banner_ = screen.reinitializeAdmob();
    if (banner_) holder.addSubview(banner_);
}
