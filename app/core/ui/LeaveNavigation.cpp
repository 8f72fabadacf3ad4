/*
 * Takes a screen off its navigation stack: popped with animation when it is on top, otherwise
 * erased from a copy of the stack that is then set back.
 */
#include "core/ui/LeaveNavigation.h"

#include <algorithm>

#include "ui/NavigationController.h"

void leaveNavigation(const std::shared_ptr<kit::ViewController>& screen) {
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    if (navigation->topViewController() == screen) {
        navigation->popViewController(true);
        return;
    }
    auto stack = navigation->viewControllers();
    std::erase(stack, screen);
    navigation->setViewControllers(std::move(stack));
}
