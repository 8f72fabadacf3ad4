/*
 * Keeps a stack of view controllers and mirrors it into a navigation bar's items and the top
 * controller's view. Every stack change funnels into showTop, which rebuilds the bar items, swaps
 * views, relayouts, and runs the transition and delegate calls. The layout function frames the
 * bar, toolbar and top view from the container's bounds, and it is rerun whenever the container
 * lays out or a bar is hidden.
 */
#include "ui/NavigationController.h"

#include <algorithm>

#include "ui/ContainerView.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/Toolbar.h"

namespace kit {

// Both bars start at the screen's width; layout reframes them once the view exists.
NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>(Rect(0, 0, Screen::main().bounds().width(), kNavigationBarHeight))),
      toolbar_(std::make_shared<Toolbar>(Rect(0, 0, Screen::main().bounds().width(), kToolbarHeight))) {
    toolbar_->setHidden(true);
}

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto navigation = std::make_shared<NavigationController>();
    // A null root leaves the stack empty.
    if (root) navigation->setViewControllers({std::move(root)});
    return navigation;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    // Nulls are dropped so the stack never holds one.
    std::erase(controllers, nullptr);
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    // Controllers in the old stack but not the new one lose their parent only when the transition
    // ends.
    for (const auto& old : stack_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) removed.push_back(old);
    stack_ = std::move(controllers);
    // Every controller kept or added gets this controller as parent, including ones already in the
    // stack.
    for (const auto& controller : stack_) controller->setParentViewController(weakSelf<ViewController>());
    showTop(from, std::move(removed), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    // A null or already-stacked controller is ignored, so the stack has no duplicates.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    auto from = topViewController();
    controller->setParentViewController(weakSelf<ViewController>());
    stack_.push_back(std::move(controller));
    showTop(from, {}, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // With zero or one controller nothing is popped.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    // The popped controller is both the outgoing top and the one removed.
    showTop(popped, {popped}, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // Nothing changes when the controller is absent or already on top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto from = topViewController();
    // Popped controllers are returned bottom first, in stack order.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    showTop(from, popped, animated);
    return popped;
}

bool NavigationController::isNavigationBarHidden() const { return bar_->isHidden(); }

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    bar_->setHidden(hidden);
    layout();
}

bool NavigationController::isToolbarHidden() const { return toolbar_->isHidden(); }

void NavigationController::setToolbarHidden(bool hidden, bool /*animated*/) {
    toolbar_->setHidden(hidden);
    layout();
}

void NavigationController::loadView() {
    auto view = ContainerView::create(Screen::main().applicationFrame());
    // The hook captures a weak reference so the view does not keep its controller alive.
    view->onLayout = [weak = weakSelf<NavigationController>()] {
        if (auto self = weak.lock()) self->layout();
    };
    setView(view);
    view->addSubview(bar_);
    view->addSubview(toolbar_);
    // Index 0 keeps the content below the bar and toolbar added just before.
    if (auto top = topViewController()) view->insertSubview(top->view(), 0);
    layout();
}

void NavigationController::layout() {
    // Before the view loads there is nothing to frame; loadView calls this again.
    if (!isViewLoaded()) return;
    const Size size = view()->bounds().size;
    bar_->setFrame(Rect(0, 0, size.width, kNavigationBarHeight));
    toolbar_->setFrame(Rect(0, size.height - kToolbarHeight, size.width, kToolbarHeight));
    // Example: a 320×460 view with an opaque bar shown and the toolbar hidden gives the top view
    // (0, 44, 320, 416); a translucent or hidden bar gives a top of 0.
    const double top = bar_->isHidden() || bar_->isTranslucent() ? 0 : kNavigationBarHeight;
    const double bottom = toolbar_->isHidden() ? size.height : size.height - kToolbarHeight;
    // The top view is framed only while it is this controller's subview.
    if (auto controller = topViewController(); controller && controller->isViewLoaded())
        if (controller->view()->superview() == view())
            controller->view()->setFrame(Rect(0, top, size.width, bottom - top));
}

void NavigationController::showTop(const std::shared_ptr<ViewController>& from,
                                   std::vector<std::shared_ptr<ViewController>> removed, bool animated) {
    auto to = topViewController();
    std::vector<std::shared_ptr<NavigationItem>> items;
    // The bar's items are rebuilt from the whole stack on every change, so they stay in stack
    // order.
    for (const auto& controller : stack_) items.push_back(controller->navigationItem().strongSelf<NavigationItem>());
    bar_->setItems(std::move(items), animated);

    // Views are swapped only when the top actually changed; reordering below the top leaves the
    // screen as is.
    if (isViewLoaded() && from != to) {
        if (from && from->isViewLoaded() && from->view()->superview() == view()) from->view()->removeFromSuperview();
        if (to) view()->insertSubview(to->view(), 0);
        layout();
    }
    // Inside a tab bar controller the tab bar follows the top's hidesBottomBarWhenPushed.
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parentViewController()); tabs && tabs->isViewLoaded())
        tabs->view()->layoutSubviews();

    // willShow precedes the transition; didShow runs from done afterwards.
    if (to)
        if (auto delegate = delegate_.lock())
            delegate->navigationControllerWillShowViewController(*this, *to, animated);
    // done holds a weak reference, so a controller destroyed mid-transition skips the cleanup and
    // didShow.
    auto done = [weak = weakSelf<NavigationController>(), to, removed = std::move(removed), animated] {
        auto self = weak.lock();
        if (!self) return;
        for (const auto& controller : removed)  // parents go once the transition is over, unless pushed again
            if (controller->parentViewController() == self &&
                std::find(self->stack_.begin(), self->stack_.end(), controller) == self->stack_.end())
                controller->setParentViewController({});
        if (to)
            if (auto delegate = self->delegate_.lock())
                delegate->navigationControllerDidShowViewController(*self, *to, animated);
    };
    // Off screen there is no transition: the old top's appearance is ended and done runs at once.
    if (isVisible()) {
        transition(from, to, animated, std::move(done));
    } else {
        if (from) from->endAppearance(false, animated);  // a disappearance in progress ends here
        done();
    }
}

}  // namespace kit
