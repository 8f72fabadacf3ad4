/*
 * Keeps the key window in one process-wide weak slot and manages a window's root view controller.
 * The root controller's view goes in as the bottom subview. It is framed below the status bar
 * unless the controller wants full-screen layout or the bar is hidden. Appearance transitions run
 * only after makeKeyAndVisible has made the window visible.
 */
#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"

namespace kit {
namespace {

std::weak_ptr<Window>& keyWindowSlot() {
    // Weak, so the key window goes away once its last owner drops it.
    static std::weak_ptr<Window> window;
    return window;
}

}  // namespace

Window::Window(Rect frame) : View(frame) {}

std::shared_ptr<Window> Window::keyWindow() { return keyWindowSlot().lock(); }

bool Window::isKeyWindow() const { return keyWindowSlot().lock().get() == this; }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (rootViewController_ == controller) return;
    auto old = std::move(rootViewController_);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_) {
        auto view = rootViewController_->view();
        view->setFrame(frameForController(*rootViewController_));
        // Index 0 keeps it under every other subview of the window.
        insertSubview(view, 0);
    }
    // Before the window is visible no transition runs; makeKeyAndVisible later runs one for
    // whatever root is set then.
    if (visible_) ViewController::transition(old, rootViewController_, false);
}

void Window::makeKeyAndVisible() {
    keyWindowSlot() = weakSelf<Window>();
    setHidden(false);
    // Calling again makes the window key again but does not repeat the transition.
    if (visible_) return;
    visible_ = true;
    ViewController::transition(nullptr, rootViewController_, false);
}

Rect Window::frameForController(const ViewController& controller) const {
    const Rect all = bounds();
    if (controller.wantsFullScreenLayout() || Application::shared().isStatusBarHidden()) return all;
    // The controller gets the bounds minus a strip of status-bar height at the top.
    return Rect(0, kStatusBarHeight, all.width(), all.height() - kStatusBarHeight);
}

void Window::layoutSubviews() {
    // Walks the chain of presented controllers from the root, reframing only those whose loaded
    // view sits directly in this window.
    for (auto controller = rootViewController_; controller; controller = controller->presentedViewController())
        if (controller->isViewLoaded() && controller->view()->superview().get() == this)
            controller->view()->setFrame(frameForController(*controller));
}

}  // namespace kit
