#pragma once
// The Feed tab's root: the items of the users the user follows.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class FeedMainPageViewController final : public UVBaseViewController {
public:
    FeedMainPageViewController() { setTitle(kit::Bundle::main().localizedString("Feed")); }
    static std::shared_ptr<FeedMainPageViewController> create() { return std::make_shared<FeedMainPageViewController>(); }
};
