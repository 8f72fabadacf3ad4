/*
 * Asks the screen to make, stop or remake its banner, and adds it to the holder.
 */
#include "core/ui/AbroadAdBanner.h"

#include "core/LocaleHelpers.h"
#include "core/ui/UVBaseViewController.h"

void AbroadAdBanner::makeAtLoad(UVBaseViewController& screen, kit::View& holder) {
    // Set even in Japan or when a banner already exists, so restart acts only after makeAtLoad has
    // run.
    initialized_ = true;
    if (getLocaleRegion() == kRegionJapan || banner_) return;
    banner_ = screen.returnAdmob();
    if (banner_) holder.addSubview(banner_);
}

void AbroadAdBanner::stop(UVBaseViewController& screen) {
    if (getLocaleRegion() == kRegionJapan || !banner_) return;
    banner_->removeFromSuperview();
    screen.admobLoadStop(true, banner_);
}

void AbroadAdBanner::restart(UVBaseViewController& screen, kit::View& holder) {
    if (!initialized_ || getLocaleRegion() == kRegionJapan || banner_) return;
    banner_ = screen.reinitializeAdmob();
    if (banner_) holder.addSubview(banner_);
}
