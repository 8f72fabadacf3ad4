#pragma once
// The AdMob banner of the application's own unit that a screen shows in its ad holder outside
// Japan: made when the view loads, stopped and dropped while the screen is away and made again
// when it comes back (not before the view has loaded). In Japan it does nothing.
#include <memory>

namespace kit {
class AdMobBannerView;
class View;
}  // namespace kit

class UVBaseViewController;

class AbroadAdBanner final {
public:
    static constexpr double kHolderHeight = 50;  // of the holder a screen shows the banner in

    void makeAtLoad(UVBaseViewController& screen, kit::View& holder);
    void stop(UVBaseViewController& screen);
    void restart(UVBaseViewController& screen, kit::View& holder);

    const std::shared_ptr<kit::AdMobBannerView>& banner() const { return banner_; }

private:
    std::shared_ptr<kit::AdMobBannerView> banner_;
    bool initialized_ = false;
};
