/*
 * Implements the controller's lazy view, title items, walks to containers and to the root, modal
 * presentation and appearance states. Presentation links roots in a chain through a strong
 * presented_ and a weak presenting_. Presenting and dismissing swap views in the window, then hand
 * the callbacks to transition(). Each appearance is a begin now and an end later, with appearance_
 * keeping callbacks from repeating and each step forwarded to the visible child.
 */
#include "ui/ViewController.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "ui/Animation.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/TabBarItem.h"
#include "ui/Window.h"

namespace kit {
namespace {

template <class T>
std::shared_ptr<T> nearestAncestor(const ViewController& controller) {
    // The walk starts at the parent, so a container never answers itself.
    for (auto parent = controller.parentViewController(); parent; parent = parent->parentViewController())
        if (auto found = std::dynamic_pointer_cast<T>(parent)) return found;
    return nullptr;
}

const ViewController& rootOf(const ViewController& controller) {
    const ViewController* root = &controller;
    while (auto parent = root->parentViewController()) root = parent.get();  // the parent outlives the walk
    return *root;
}

}  // namespace

namespace {
std::atomic<std::size_t> liveControllers = 0;
}  // namespace

ViewController::ViewController() { ++liveControllers; }
ViewController::~ViewController() { --liveControllers; }
std::size_t ViewController::liveCount() { return liveControllers; }

std::shared_ptr<View> ViewController::view() {
    // viewDidLoad runs once per load, after a view is set, even when an overriding loadView sets
    // none.
    if (!view_) {
        loadView();
        if (!view_) setView(View::create(Screen::main().applicationFrame()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
    if (view_) view_->setViewController(weakSelf<ViewController>());
}

void ViewController::loadView() { setView(View::create(Screen::main().applicationFrame())); }

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    // Only items already made are retitled; ones made later take the title when created.
    if (navigationItem_) navigationItem_->setTitle(title_);
    if (tabBarItem_) tabBarItem_->setTitle(title_);
}

NavigationItem& ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = NavigationItem::create(title_);
    return *navigationItem_;
}

TabBarItem& ViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = TabBarItem::create(title_);
    return *tabBarItem_;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return nearestAncestor<NavigationController>(*this);
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return nearestAncestor<TabBarController>(*this);
}

std::shared_ptr<ViewController> ViewController::root() {
    auto controller = strongSelf<ViewController>();
    while (auto parent = controller->parentViewController()) controller = parent;
    return controller;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const { return rootOf(*this).presented_; }

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return rootOf(*this).presenting_.lock();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    // Presents over the topmost controller of the chain. It refuses null, the host itself, or a
    // controller already presented somewhere.
    auto host = root();
    while (host->presented_) host = host->presented_;
    if (!controller || controller == host || controller->presenting_.lock()) return;
    host->presented_ = controller;
    controller->presenting_ = host;

    // The presented view takes the host's place in the window (on top when the host's view is deeper).
    if (auto window = host->isViewLoaded() ? host->view_->window() : nullptr) {
        // With window subviews [A, B] and host view A, the new view C goes in at 0 and A is
        // removed, leaving [C, B]. When the host view is not a direct child, the index equals the
        // count, so C is appended on top and the host view stays.
        const auto& siblings = window->subviews();
        auto slot = std::find(siblings.begin(), siblings.end(), host->view_);
        const std::size_t index = static_cast<std::size_t>(slot - siblings.begin());
        const bool replaces = slot != siblings.end();
        auto view = controller->view();
        view->setFrame(window->frameForController(*controller));
        window->insertSubview(view, index);
        if (replaces) host->view_->removeFromSuperview();
    }
    transition(host, controller, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto host = root();
    // A root that presents dismisses its chain. One that is presented asks its presenter, which
    // dismisses it and all above it. Otherwise nothing happens and the completion is not called.
    if (host->presented_) {
        host->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = host->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    // Reached only with presented_ set. Only the top of the chain has its view in the window,
    // since each presentation replaced the previous view.
    auto top = presented_;
    while (top->presented_) top = top->presented_;

    if (auto slot = top->isViewLoaded() ? top->view_->superview() : nullptr) {
        // The presenter's view goes back at the top view's index, but only when it had been taken
        // out of its superview.
        if (isViewLoaded() && !view_->superview()) {
            const auto& siblings = slot->subviews();
            const auto index =
                static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), top->view_) - siblings.begin());
            slot->insertSubview(view_, index);
        }
        top->view_->removeFromSuperview();
    }
    // Unlinks every controller of the chain in both directions, so each can be presented again.
    for (auto controller = std::exchange(presented_, nullptr); controller;) {
        controller->presenting_.reset();
        controller = std::exchange(controller->presented_, nullptr);
    }
    // Only the top gets disappearance callbacks; the ones between already disappeared when they
    // were covered.
    transition(top, strongSelf<ViewController>(), animated, std::move(completion));
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    if (appearing) {
        // Repeated begins in one direction do nothing. Appearing loads the view before
        // viewWillAppear.
        if (isVisible()) return;
        view();
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (!isVisible()) return;
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    if (auto child = visibleChild()) child->beginAppearance(appearing, animated);
}

void ViewController::endAppearance(bool appearing, bool animated) {
    // Ends only the direction that was begun, so endAppearance(true) after a begin(false) is
    // ignored.
    if (appearance_ != (appearing ? Appearance::Appearing : Appearance::Disappearing)) return;
    if (appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animated);
    } else {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    }
    if (auto child = visibleChild()) child->endAppearance(appearing, animated);
}

void ViewController::transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                                bool animated, std::function<void()> completion) {
    // With from equal to to, no callbacks run and only the completion is called.
    if (from != to) {
        if (from) from->beginAppearance(false, animated);
        if (to) to->beginAppearance(true, animated);
    }
    auto finish = [from = from != to ? from : nullptr, to = from != to ? to : nullptr, animated,
                   completion = std::move(completion)] {
        if (from) from->endAppearance(false, animated);
        if (to) to->endAppearance(true, animated);
        if (completion) completion();
    };
    // The animation's finished flag is ignored; the ends come when the clock reaches the duration.
    if (animated)
        animate(kTransitionDuration, {}, [finish = std::move(finish)](bool) { finish(); });
    else
        finish();
}

}  // namespace kit
