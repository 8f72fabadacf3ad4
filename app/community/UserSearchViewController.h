#pragma once
// The search for users by name.
// A stand-in until that screen is built: its title.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class UserSearchViewController final : public UVBaseViewController {
public:
    UserSearchViewController() { setTitle(kit::Bundle::main().localizedString("Search by user name")); }
    static std::shared_ptr<UserSearchViewController> create() { return std::make_shared<UserSearchViewController>(); }
};
