#pragma once
// The window: the root of the view tree on the screen. Its root view controller's view fills it
// below the status bar; setting the root on a shown window, or showing the window with a root,
// sends the appearance callbacks. Modal presentations take the place of the presenting view among
// the window's subviews; overlays are views added to the window and found again by tag. One
// window is the key window at a time: the last one made key and visible that is still alive.
#include <memory>

#include "ui/View.h"

namespace kit {

class ViewController;

class Window : public View {
public:
    explicit Window(Rect frame);
    static std::shared_ptr<Window> create(Rect frame) { return std::make_shared<Window>(frame); }

    static std::shared_ptr<Window> keyWindow();

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // The frame of the root's view and of presented views: the bounds less the status bar while it
    // shows, unless the controller wants a full-screen layout. They follow the window's frame.
    Rect frameForController(const ViewController& controller) const;
    void layoutSubviews() override;

private:
    std::shared_ptr<ViewController> rootViewController_;
    bool visible_ = false;
};

}  // namespace kit
