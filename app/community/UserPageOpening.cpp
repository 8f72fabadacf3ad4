/*
 * Decides which page a tapped user opens; pushUserPage only pushes what userPageFor returns.
 */
#include "community/UserPageOpening.h"

#include "community/MyPageTopViewController.h"
#include "community/UserPageTopViewController.h"
#include "core/UVConnection.h"
#include "ui/NavigationController.h"

std::shared_ptr<kit::ViewController> userPageFor(std::int64_t userID, OwnPage rule) {
    const std::int64_t signedIn = UVConnection::instance().getUserID();
    // A signed-in id of 0 never matches, so without a signed-in user every id opens another user's
    // page.
    if (rule == OwnPage::ForSignedInUser && signedIn != 0 && userID == signedIn)
        return MyPageTopViewController::create();
    auto page = UserPageTopViewController::create();
    page->setUserID(userID);
    return page;
}

void pushUserPage(const std::shared_ptr<kit::NavigationController>& navigation, std::int64_t userID, OwnPage rule) {
    if (navigation) navigation->pushViewController(userPageFor(userID, rule), true);
}
