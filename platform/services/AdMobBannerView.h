#pragma once
// The AdMob banner: a 320x50 view with an ad unit id, a root view controller and a delegate (both
// weak; the delegate may be none, and clearing it is how a screen stops the banner). Making and
// loadRequest() are recorded in ServiceLog under "AdMob"; a delegate set at that time hears
// adViewDidReceiveAd on a later turn of the main loop, if it is still the delegate then.
#include <memory>
#include <string>

#include "ui/View.h"
#include "ui/ViewController.h"

namespace kit {

class AdMobBannerView;

class AdMobBannerViewDelegate {
public:
    virtual ~AdMobBannerViewDelegate() = default;
    virtual void adViewDidReceiveAd(AdMobBannerView& /*view*/) {}
};

class AdMobBannerView : public View {
public:
    AdMobBannerView();
    static std::shared_ptr<AdMobBannerView> create() { return std::make_shared<AdMobBannerView>(); }

    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string id) { adUnitID_ = std::move(id); }
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<ViewController> controller) { rootViewController_ = std::move(controller); }
    std::shared_ptr<AdMobBannerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AdMobBannerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest();

    void describe(Dict& out) const override;  // "ad": "AdMob"

private:
    std::string adUnitID_;
    std::weak_ptr<ViewController> rootViewController_;
    std::weak_ptr<AdMobBannerViewDelegate> delegate_;
};

}  // namespace kit
