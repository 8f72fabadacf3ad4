// The special banners of the three pages and the promoted-app download of the icons page.
#include "core/UVConnection.h"
#include "core/StoreAddress.h"
#include "core/ui/ActivityView.h"
#include "core/ui/CPI_IconButton.h"
#include "home/AdcropsManager.h"
#include "home/FirstViewController.h"
#include "home/LinkScreen.h"
#include "home/PromotedAppDownload.h"
#include "services/Analytics.h"

namespace {

// Analytics event names indexed by the page passed to openBanner, in icon, wallpaper, stamp order.
constexpr const char* kBannerEvents[] = {"特集枠_TOP", "壁紙_特集枠_TOP", "スタンプ_特集枠_TOP"};

}  // namespace

void FirstViewController::ToSpecialPage(kit::Button& sender) { openBanner(kIconPage, sender); }
void FirstViewController::ToWPSpecialPage(kit::Button& sender) { openBanner(kWallpaperPage, sender); }
void FirstViewController::ToSTSpecialPage(kit::Button& sender) { openBanner(kStampPage, sender); }

void FirstViewController::openBanner(int page, const kit::Button& sender) {
    // The button's tag is the banner's index in the page's special-banner list. The event is
    // logged before the bounds check, so a tag with no matching banner is still logged but opens
    // nothing.
    const int index = sender.tag();
    kit::Analytics::tagEvent(kBannerEvents[page], kit::Dict{{"SpecialBannerID", std::to_string(index)}});
    const auto& banners = pageRecord(page).specialBannerDataArray();
    if (!banners || index < 0 || static_cast<std::size_t>(index) >= banners->size()) return;
    // A banner without a URL passes an empty address on; the page value is reused as the link
    // place.
    const std::string address = (*banners)[static_cast<std::size_t>(index)]->url().value_or("");
    push(followBannerLink(address, static_cast<LinkPlace>(page), index));
}

void FirstViewController::ToAppStore(CPI_IconButton& sender) {
    // Fields read as absent become empty strings. The three values are kept for storeAlertClicked
    // and DataLoadSuccess, which run after the confirmation.
    _cpi_store_id = sender.appstore_id().value_or("");
    _cpi_appstore_url = sender.appstore_url().value_or("");
    _cpi_campain_id = sender.campaign_id().value_or("");
    showStoreConfirmation(weakSelf<kit::AlertViewDelegate>(), kStoreAlertTag);
}

void FirstViewController::storeAlertClicked(int buttonIndex) {
    // Any button other than yes drops the request. On yes, the busy view stays up until
    // DataLoadSuccess or DataLoadFailed hides it.
    if (buttonIndex != kStoreConfirmationYes) return;
    mainActivityView_->setHidden(false);
    auto manager = AdcropsManager::sharedManager();
    manager->checkAdcropsList(_cpi_store_id);
    manager->setMainView(weakSelf<AdcropsAnswerTarget>());
}

void FirstViewController::DataLoadSuccess(const std::string& link) {
    mainActivityView_->setHidden(true);
    // An empty link opens the stored store URL. Otherwise, a logged-in user gets a tracking link
    // built from the user id and the stored campaign id, and anyone else gets the link unchanged.
    if (link.empty()) openStoreAddress(_cpi_appstore_url);
    else openStoreAddress(isLogin_ ? trackingLink(link, UVConnection::instance().getUserID(), _cpi_campain_id) : link);
}

void FirstViewController::DataLoadFailed() { mainActivityView_->setHidden(true); }
