/*
 * Holds the three banner views of a list screen through its life: the first make fills the slots
 * by region, leaving stops AdMob banners and empties their slots, coming back refills only empty
 * slots, and a reload asks for new ads. The UVBaseViewController passed in builds each view; this
 * class picks which call to make and keeps the result.
 */
#include "lists/ListAdBanners.h"

#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/ui/UVBaseViewController.h"

namespace {

// Each id is read from the shared settings at every call, so a changed setting is used on the next
// make or reload.
std::string setting(const char* key) { return AppSettings::shared().value(key); }

}  // namespace

std::string ListAdBanners::amoadSiteID() { return setting("amoad_site_id"); }
std::string ListAdBanners::japanAdmobID() { return setting("admob_japan_unit_id"); }
std::string ListAdBanners::generalAdmobID() { return setting("admob_unit_id"); }
// These read the setting names chosen at construction (Keys), so a screen can name its own
// settings; the static accessors always use fixed names.
std::string ListAdBanners::amoadSite() const { return setting(keys_.amoadSite); }
std::string ListAdBanners::nendKey() const { return setting(keys_.nendKey); }

void ListAdBanners::makeAtLoad(UVBaseViewController& screen) {
    // In Japan slots 0 and 2 are replaced on every call, while slot 1 is kept if present;
    // elsewhere only empty slots are filled, so a second call keeps the existing banners.
    if (getLocaleRegion() == kRegionJapan) {
        slots_[0] = screen.returnAmoad(amoadSite());
        if (!slots_[1]) slots_[1] = screen.returnJapanAdmob(japanAdmobID());
        slots_[2] = screen.retuenNendAdView(nendKey(), setting("nend_spot_id"));
    } else {
        for (auto& slot : slots_)
            if (!slot) slot = screen.returnAdmob();
    }
    // restart does nothing until this is set, so banners are only remade after a first make.
    initialized_ = true;
}

void ListAdBanners::stop(UVBaseViewController& screen) {
    // Only AdMob views get admobLoadStop, but every slot passed in is emptied, which is what lets
    // restart refill it later.
    auto stopSlot = [&screen](std::shared_ptr<kit::View>& slot) {
        auto admob = std::dynamic_pointer_cast<kit::AdMobBannerView>(slot);
        if (admob) screen.admobLoadStop(true, admob);
        slot.reset();
    };
    if (getLocaleRegion() == kRegionJapan) {
        stopSlot(slots_[1]);
    } else {
        for (auto& slot : slots_) stopSlot(slot);
    }
}

void ListAdBanners::restart(UVBaseViewController& screen, const std::string& japanSlot2Unit) {
    if (!initialized_) return;
    if (getLocaleRegion() == kRegionJapan) {
        if (!slots_[1]) slots_[1] = screen.reinitializeJapanAdmob(japanSlot2Unit);
    } else {
        for (auto& slot : slots_)
            if (!slot) slot = screen.reinitializeAdmob();
    }
}

void ListAdBanners::reload(UVBaseViewController& screen) {
    if (getLocaleRegion() == kRegionJapan) {
        slots_[0] = screen.reloadAmoad(amoadSite());
        // The AdMob view is kept and asked for a new ad; an empty or non-AdMob slot is skipped.
        if (auto admob = std::dynamic_pointer_cast<kit::AdMobBannerView>(slots_[1])) admob->loadRequest();
        slots_[2] = screen.reloadNendAdView(nendKey(), setting("nend_spot_id"));
    } else {
        for (auto& slot : slots_)
            if (auto admob = std::dynamic_pointer_cast<kit::AdMobBannerView>(slot)) admob->loadRequest();
    }
}

void ListAdBanners::fillEmptySlot(UVBaseViewController& screen, int slot) {
    // at() throws std::out_of_range for a slot outside 0 to 2.
    auto& view = slots_.at(static_cast<std::size_t>(slot));
    if (view) return;
    // Slot 1 is never filled here, and the region is not checked, so outside Japan an empty slot 0
    // also gets an AMoAd banner.
    if (slot == 0) view = screen.reloadAmoad(amoadSite());
    if (slot == 2) view = screen.reloadNendAdView(nendKey(), setting("nend_spot_id"));
}
