#pragma once
// The nend banner: a view (320x50 by default) with an API key and a spot id, a delegate and a root
// view controller (both weak). Making, load(), pause() and resume() are recorded in ServiceLog under
// "nend"; after load() a delegate hears nadViewDidFinishLoad on a later turn of the main loop.
#include <memory>
#include <string>

#include "ui/View.h"
#include "ui/ViewController.h"

namespace kit {

class NendAdView;

class NendAdViewDelegate {
public:
    virtual ~NendAdViewDelegate() = default;
    virtual void nadViewDidFinishLoad(NendAdView& /*view*/) {}
};

class NendAdView : public View {
public:
    explicit NendAdView(Rect frame = Rect(0, 0, 320, 50));
    static std::shared_ptr<NendAdView> create(Rect frame = Rect(0, 0, 320, 50)) {
        return std::make_shared<NendAdView>(frame);
    }

    void setNendID(std::string apiKey, std::string spotID);
    const std::string& apiKey() const { return apiKey_; }
    const std::string& spotID() const { return spotID_; }
    std::shared_ptr<NendAdViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NendAdViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<ViewController> controller) { rootViewController_ = std::move(controller); }

    void load();
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void describe(Dict& out) const override;  // "ad": "nend"

private:
    std::string apiKey_;
    std::string spotID_;
    std::weak_ptr<NendAdViewDelegate> delegate_;
    std::weak_ptr<ViewController> rootViewController_;
    bool paused_ = false;
};

}  // namespace kit
