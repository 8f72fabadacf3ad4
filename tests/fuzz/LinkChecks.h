#pragma once
// What holds for every link or payload the application follows: it opens at most one screen on a
// navigation, and hands the system nothing but a call, a mail, a message or a web address.
#include <cstddef>
#include <memory>

namespace kit {
class NavigationController;
}

namespace fuzz {

// The navigation of the Top tab, where links and pushes open their screens.
std::shared_ptr<kit::NavigationController> topNavigation();

// Counts the screens and the system's opened addresses now; holds() then tells whether at most
// one screen was pushed on `navigation` and every address opened since has an allowed scheme.
class LinkOutcome {
public:
    explicit LinkOutcome(std::shared_ptr<kit::NavigationController> navigation);
    bool holds() const;

private:
    std::shared_ptr<kit::NavigationController> navigation_;
    std::size_t screens_;
    std::size_t opened_;
};

}  // namespace fuzz
