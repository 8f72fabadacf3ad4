#pragma once
// The user ranking.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class UserRankingViewController final : public UVBaseViewController {
public:
    UserRankingViewController() { setTitle(kit::Bundle::main().localizedString("User ranking")); }
    static std::shared_ptr<UserRankingViewController> create() { return std::make_shared<UserRankingViewController>(); }
};
