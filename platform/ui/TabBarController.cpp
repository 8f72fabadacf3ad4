/*
 * Keeps the children, the selected index and the tab bar in step: every change of selection runs
 * through show(), which records the index, moves the bar's selection, swaps the child's view once
 * the view is loaded and sends appearance transitions while visible. A person's choice goes
 * through userSelected, which asks and tells the delegate around show(). layout() places the bar
 * at the bottom and the child's view above it.
 */
#include "ui/TabBarController.h"

#include <algorithm>

#include "ui/ContainerView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarItem.h"

namespace kit {

TabBarController::TabBarController()
    : tabBar_(std::make_shared<TabBar>(Rect(0, 0, Screen::main().bounds().width(), kTabBarHeight))) {}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ >= 0 ? children_[static_cast<std::size_t>(selected_)] : nullptr;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool /*animated*/) {
    std::erase(controllers, nullptr);
    auto from = selectedViewController();
    // Only dropped children still parented here are let go; kept ones, or ones already moved to
    // another parent, keep theirs.
    for (const auto& old : children_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end() &&
            old->parentViewController().get() == this)
            old->setParentViewController({});
    children_ = std::move(controllers);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& child : children_) {
        child->setParentViewController(weakSelf<ViewController>());
        items.push_back(child->tabBarItem().strongSelf<TabBarItem>());
    }
    tabBar_->setItems(std::move(items));
    tabBar_->setDelegate(std::static_pointer_cast<TabBarDelegate>(strongSelf<TabBarController>()));
    const int count = static_cast<int>(children_.size());
    // Example: with index 2 selected and a new list of two children, selection falls back to 0; an
    // empty list gives -1.
    show(from, count == 0 ? -1 : selected_ >= 0 && selected_ < count ? selected_ : 0);
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(children_.size())) return;
    show(selectedViewController(), index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(children_.begin(), children_.end(), controller);
    if (it != children_.end()) setSelectedIndex(static_cast<int>(it - children_.begin()));
}

bool TabBarController::selectTabByUser(int index) {
    if (index < 0 || index >= static_cast<int>(children_.size())) return false;
    if (!children_[static_cast<std::size_t>(index)]->tabBarItem().isEnabled()) return false;
    return userSelected(index);
}

void TabBarController::tabBarDidSelectItem(TabBar& /*bar*/, TabBarItem& item) {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (&children_[i]->tabBarItem() == &item) {
            userSelected(static_cast<int>(i));
            return;
        }
}

bool TabBarController::userSelected(int index) {
    auto controller = children_[static_cast<std::size_t>(index)];
    // The delegate is asked before any state changes, so a refusal leaves selected_ and the shown
    // view as they were.
    if (auto delegate = delegate_.lock();
        delegate && !delegate->tabBarControllerShouldSelectViewController(*this, *controller)) {
        auto selected = selectedViewController();  // the tab bar may have moved already
        tabBar_->setSelectedItem(selected ? selected->tabBarItem().strongSelf<TabBarItem>() : nullptr);
        return false;
    }
    // A second tap on the selected tab does not show it again; it only pops a navigation child to
    // its root, animated.
    if (index == selected_) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
            navigation->popToRootViewController(true);
    } else {
        show(selectedViewController(), index);
    }
    if (auto delegate = delegate_.lock()) delegate->tabBarControllerDidSelectViewController(*this, *controller);
    return true;
}

void TabBarController::loadView() {
    auto view = ContainerView::create(Screen::main().applicationFrame());
    // The weak capture keeps the view from holding its controller alive.
    view->onLayout = [weak = weakSelf<TabBarController>()] {
        if (auto self = weak.lock()) self->layout();
    };
    setView(view);
    // A child selected before the view was loaded gets its view here, since show() only moves
    // views once the view is loaded.
    if (auto selected = selectedViewController()) view->addSubview(selected->view());
    layout();
}

void TabBarController::show(const std::shared_ptr<ViewController>& from, int index) {
    selected_ = index;
    auto to = selectedViewController();
    tabBar_->setSelectedItem(to ? to->tabBarItem().strongSelf<TabBarItem>() : nullptr);
    if (isViewLoaded() && from != to) {
        // The old view is removed only while it still sits in this view, so one placed elsewhere
        // is left alone.
        if (from && from->isViewLoaded() && from->view()->superview() == view()) from->view()->removeFromSuperview();
        if (to) view()->insertSubview(to->view(), 0);
        layout();
    }
    if (isVisible()) transition(from, to, false);
}

void TabBarController::layout() {
    if (!isViewLoaded()) return;
    const auto view = this->view();
    const Size size = view->bounds().size;
    tabBar_->setFrame(Rect(0, size.height - kTabBarHeight, size.width, kTabBarHeight));
    auto selected = selectedViewController();
    const bool placed = selected && selected->isViewLoaded() && selected->view()->superview() == view;
    auto navigation = std::dynamic_pointer_cast<NavigationController>(selected);
    auto top = navigation ? navigation->topViewController() : nullptr;
    const bool barTakenAway = top && top->hidesBottomBarWhenPushed();
    if (barTakenAway)
        tabBar_->removeFromSuperview();
    else if (!tabBar_->superview())
        view->insertSubview(tabBar_, placed ? 1 : 0);
    // Example: in a 320 × 480 view the bar sits at y 431 and the child gets 320 × 431, or the full
    // 480 while the bar is taken away.
    if (placed)
        selected->view()->setFrame(Rect(0, 0, size.width, barTakenAway ? size.height : size.height - kTabBarHeight));
}

}  // namespace kit
