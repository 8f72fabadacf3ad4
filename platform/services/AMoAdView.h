#pragma once
// The AMoAd banner: a view of 320x50 (or 320x250 for the large banner) with a site id, a content
// size identifier, rotation between ads with its transitions, a delegate and a root view
// controller (both weak; a screen clears them when it lets the banner go). Making, startRotation()
// and stopRotation() are recorded in ServiceLog under "AMoAd"; after a start a delegate hears
// AMoAdViewDidReceiveAd on a later turn of the main loop.
#include <memory>
#include <string>

#include "ui/View.h"
#include "ui/ViewController.h"

namespace kit {

class AMoAdView;

class AMoAdViewDelegate {
public:
    virtual ~AMoAdViewDelegate() = default;
    virtual void AMoAdViewDidReceiveAd(AMoAdView& /*view*/) {}
};

class AMoAdView : public View {
public:
    explicit AMoAdView(Rect frame = Rect(0, 0, 320, 50));
    static std::shared_ptr<AMoAdView> create(Rect frame = Rect(0, 0, 320, 50)) {
        return std::make_shared<AMoAdView>(frame);
    }

    const std::string& sid() const { return sid_; }
    void setSid(std::string sid) { sid_ = std::move(sid); }
    int contentSizeIdentifier() const { return contentSizeIdentifier_; }
    void setContentSizeIdentifier(int identifier) { contentSizeIdentifier_ = identifier; }
    bool isRotationEnabled() const { return rotationEnabled_; }
    void setRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
    int rotationAnimationTransition() const { return rotationTransition_; }
    void setRotationAnimationTransition(int transition) { rotationTransition_ = transition; }
    int clickAnimationTransition() const { return clickTransition_; }
    void setClickAnimationTransition(int transition) { clickTransition_ = transition; }
    std::shared_ptr<AMoAdViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AMoAdViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<ViewController> controller) { rootViewController_ = std::move(controller); }

    void startRotation();
    void stopRotation();
    bool isRotating() const { return rotating_; }

    void describe(Dict& out) const override;  // "ad": "AMoAd"

private:
    std::string sid_;
    int contentSizeIdentifier_ = 0;
    bool rotationEnabled_ = false;
    int rotationTransition_ = 0;
    int clickTransition_ = 0;
    std::weak_ptr<AMoAdViewDelegate> delegate_;
    std::weak_ptr<ViewController> rootViewController_;
    bool rotating_ = false;
};

}  // namespace kit
