#pragma once
// Another user's page: the profile and items of `userID`.
// A stand-in until that screen is built: its title and the user it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class UserPageTopViewController final : public UVBaseViewController {
public:
    UserPageTopViewController() { setTitle(kit::Bundle::main().localizedString("User page")); }
    static std::shared_ptr<UserPageTopViewController> create() { return std::make_shared<UserPageTopViewController>(); }

    int userID() const { return userID_; }
    void setUserID(int id) { userID_ = id; }

private:
    int userID_ = 0;
};
