#pragma once
// A navigation controller: a stack of view controllers, the top one on screen between a
// navigation bar (44 high at the top of the view) and an optional toolbar (44 high at the bottom,
// hidden by default). The content starts below the bar while the bar shows and is opaque; a
// translucent bar lies over it. It owns its stack; the controllers in it have it as their parent.
// The bar shows the stack's navigation items, the top one's last. Pushes and pops change the
// stack and the views at once; the appearance callbacks follow ViewController::transition, and
// only while the navigation controller itself is on screen (otherwise the new top hears them when
// the navigation controller appears). Popping the root does nothing: the person's "back" is
// popViewController(true). Inside a tab bar controller, the tab bar is taken away while the top
// controller hides the bottom bar. The delegate (weak) hears willShow before and didShow after
// each change of the top.
#include <memory>
#include <vector>

#include "ui/ViewController.h"

namespace kit {

class NavigationBar;
class NavigationController;
class Toolbar;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(NavigationController& /*navigation*/,
                                                            ViewController& /*controller*/, bool /*animated*/) {}
    virtual void navigationControllerDidShowViewController(NavigationController& /*navigation*/,
                                                           ViewController& /*controller*/, bool /*animated*/) {}
};

inline constexpr double kNavigationBarHeight = 44;
inline constexpr double kToolbarHeight = 44;

class NavigationController : public ViewController {
public:
    NavigationController();
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // What it presents when it presents something, else the top controller.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Pushing a controller already in the stack does nothing.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);  // nullptr at the root
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    // Nothing when `controller` is not in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                     bool animated);

    std::shared_ptr<NavigationBar> navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const;
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<Toolbar> toolbar() const { return toolbar_; }
    bool isToolbarHidden() const;
    void setToolbarHidden(bool hidden, bool animated = false);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> childViewControllers() const override { return stack_; }
    std::shared_ptr<ViewController> visibleChild() const override { return topViewController(); }

private:
    // The stack changed from `from` on top; `removed` left it.
    void showTop(const std::shared_ptr<ViewController>& from, std::vector<std::shared_ptr<ViewController>> removed,
                 bool animated);
    void layout();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<Toolbar> toolbar_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace kit
