#pragma once
// The three banners of a list screen (grids and rankings), by the user's region. In Japan: slot 1
// an AMoAd banner, slot 2 an AdMob banner for Japan, slot 3 a nend banner, with the ids of the
// settings "amoad_site_id", "admob_japan_unit_id", "nend_api_key" and "nend_spot_id" (a screen may
// name other settings for the AMoAd site and the nend key); elsewhere
// three AdMob banners of the application's own ad unit. Each banner is one view, shown in the ad
// row of its slot that was built last. Leaving the screen stops the AdMob banners (in Japan only
// slot 2); coming back makes the stopped ones again.
#include <array>
#include <memory>
#include <string>

namespace kit {
class View;
}

class UVBaseViewController;

class ListAdBanners final {
public:
    // The settings that hold the AMoAd site id and the nend key of this screen's banners.
    struct Keys {
        const char* amoadSite = "amoad_site_id";
        const char* nendKey = "nend_api_key";
    };
    ListAdBanners() = default;
    explicit ListAdBanners(Keys keys) : keys_(keys) {}

    static std::string amoadSiteID();
    static std::string japanAdmobID();
    static std::string generalAdmobID();

    void makeAtLoad(UVBaseViewController& screen);
    void stop(UVBaseViewController& screen);
    // `japanSlot2Unit`: the ad unit of a remade slot 2 in Japan.
    void restart(UVBaseViewController& screen, const std::string& japanSlot2Unit);
    // A new ad in every slot (Japan: new AMoAd and nend banners, a new AdMob request).
    void reload(UVBaseViewController& screen);
    // Ranking ad rows: an empty slot 1 or 3 gets a new AMoAd or nend banner (Japan or not).
    void fillEmptySlot(UVBaseViewController& screen, int slot);

    const std::shared_ptr<kit::View>& slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }
    bool initialized() const { return initialized_; }

private:
    std::string amoadSite() const;
    std::string nendKey() const;

    Keys keys_;
    std::array<std::shared_ptr<kit::View>, 3> slots_;
    bool initialized_ = false;
};
