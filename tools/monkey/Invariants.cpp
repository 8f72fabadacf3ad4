/*
 * Checks taken on the live view and controller trees after a step. `anyView` walks views depth
 * first and stops at the first match. `collect` gathers the controllers the key window holds, and
 * `heldControllers` feeds both `heldScreens` and `screensKeptAfterGone`.
 */
#include "Invariants.h"

#include <functional>
#include <memory>

#include "RequestOwners.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LoadMoreCell.h"
#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "social/FacebookManager.h"
#include "social/SocialSignIn.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ViewController.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace monkey {
namespace {

// `visit` for `view` and each of its subviews, depth first, until it returns true.
bool anyView(const std::shared_ptr<kit::View>& view, const std::function<bool(const kit::View&)>& visit) {
    if (!view) return false;
    if (visit(*view)) return true;
    for (const auto& subview : view->subviews())
        if (anyView(subview, visit)) return true;
    return false;
}

void collect(const std::shared_ptr<kit::ViewController>& controller,
             std::vector<std::shared_ptr<kit::ViewController>>& out) {
    if (!controller) return;
    out.push_back(controller);
    for (const auto& child : controller->childViewControllers()) collect(child, out);
    // Only a controller without a parent contributes its presented screen. Children are reached
    // through `childViewControllers` alone.
    if (controller->parentViewController() == nullptr) collect(controller->presentedViewController(), out);
}

}  // namespace

// The sign-in flags are checked before walking the view tree. Any loading web view, anywhere in
// the key window, makes this true.
bool waitsForThePerson() {
    if (FacebookManager::sharedManager().isSigningIn()) return true;
    for (const std::string_view network : kSocialNetworks)
        if (socialSignInWaiting(network)) return true;
    return anyView(kit::Window::keyWindow(), [](const kit::View& view) {
        const auto* page = dynamic_cast<const kit::WebView*>(&view);
        return page && page->isLoading();
    });
}

std::string busyLeftOver() {
    const auto front = kit::driver::FrontScreen::current();
    if (!front.window()) return "";
    std::string found;
    anyView(front.window(), [&](const kit::View& view) {
        // Views off screen return false, so the walk goes on past them to later views.
        if (!front.isOnScreen(view)) return false;
        if (dynamic_cast<const ActivityView*>(&view)) {
            found = kit::driver::displayName(kit::driver::className(view)) + " is left on the screen";
        } else if (const auto* cell = dynamic_cast<const LoadMoreCell*>(&view)) {
            // The spinner counts only while it is animating and is itself on screen, not just its
            // cell.
            if (cell->moreIndicator() && cell->moreIndicator()->isAnimating() && front.isOnScreen(*cell->moreIndicator()))
                found = "the load-more spinner is left turning";
        }
        // The walk stops at the first finding, so only the first overlay in depth-first order is
        // reported.
        return !found.empty();
    });
    return found;
}

std::string busyWithoutItsRequest(const RequestOwners& owners) {
    const auto front = kit::driver::FrontScreen::current().controller();
    // With no front controller, or one that waits for its own request, the check holds.
    if (!front || owners.waitsFor(*front)) return "";
    return busyLeftOver();
}

std::vector<std::shared_ptr<kit::ViewController>> heldControllers() {
    std::vector<std::shared_ptr<kit::ViewController>> held;
    if (const auto window = kit::Window::keyWindow()) collect(window->rootViewController(), held);
    return held;
}

std::size_t heldScreens() { return heldControllers().size(); }

std::string screensKeptAfterGone(std::size_t slack) {
    const std::size_t live = kit::ViewController::liveCount();
    const std::size_t held = heldScreens();
    // For example, live 7, held 5 and slack 1 fail because 7 > 6. The message then says 2, not
    // counting the slack.
    if (live <= held + slack) return "";
    return std::to_string(live - held) + " screens are alive that the window no longer holds";
}

}  // namespace monkey
