/*
 * Implements the link checks: a scheme allow-list, the Top tab's navigation, and the
 * before-and-after comparison of LinkOutcome. A LinkOutcome records the screen count and the
 * length of the opened-address list when it is built, so it must exist before the tap or delivery
 * it judges, with holds() called afterwards.
 */
#include "LinkChecks.h"

#include <algorithm>
#include <set>
#include <string>

#include "HeadlessApp.h"
#include "core/AppDelegate.h"
#include "core/ui/UVNavigationController.h"
#include "foundation/AsciiCase.h"
#include "foundation/URL.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

namespace fuzz {
namespace {

// An address that does not parse fails; the scheme is lowercased first, so "HTTPS" passes.
bool allowedScheme(const std::string& address) {
    static const std::set<std::string> allowed{"tel", "mailto", "sms", "http", "https", "itms-apps", "itms"};
    const auto url = kit::URL::parse(address);
    if (!url) return false;
    return allowed.contains(kit::asciiLowercase(url->scheme()));
}

}  // namespace

std::shared_ptr<kit::NavigationController> topNavigation() {
    return std::dynamic_pointer_cast<kit::NavigationController>(
        launchApplication()->tabBarController()->viewControllers().at(0));
}

LinkOutcome::LinkOutcome(std::shared_ptr<kit::NavigationController> navigation)
    : navigation_(std::move(navigation)),
      screens_(navigation_->viewControllers().size()),
      opened_(kit::Application::shared().openedURLs().size()) {}

// Only addresses appended since construction are checked, from index opened_ on; a stack that
// shrank also holds.
bool LinkOutcome::holds() const {
    const auto& opened = kit::Application::shared().openedURLs();
    return navigation_->viewControllers().size() <= screens_ + 1 &&
           std::all_of(opened.begin() + static_cast<std::ptrdiff_t>(opened_), opened.end(), allowedScheme);
}

}  // namespace fuzz
