#pragma once
// The page a tapped user opens: the signed-in user's own page for their own id where the screen's
// rule allows it, else another user's page for that id.
#include <cstdint>
#include <memory>

namespace kit {
class NavigationController;
class ViewController;
}  // namespace kit

enum class OwnPage {
    ForSignedInUser,  // the signed-in user's own id opens the own page
    Never,            // every id opens another user's page
};

std::shared_ptr<kit::ViewController> userPageFor(std::int64_t userID, OwnPage rule);
// Pushes that page, animated; nothing without a navigation controller.
void pushUserPage(const std::shared_ptr<kit::NavigationController>& navigation, std::int64_t userID, OwnPage rule);
