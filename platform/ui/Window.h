#pragma once
// The window: the root of the view tree on the screen, with a root view controller whose view
// fills it. Overlays are views added to the window and found again by tag.
#include <memory>

#include "ui/View.h"

namespace kit {

class ViewController;

class Window : public View {
public:
    explicit Window(Rect frame);
    static std::shared_ptr<Window> create(Rect frame) { return std::make_shared<Window>(frame); }

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const { return isKey_; }

private:
    std::shared_ptr<ViewController> rootViewController_;
    bool isKey_ = false;
};

}  // namespace kit
