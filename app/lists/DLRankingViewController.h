#pragma once
// The icon download ranking (daily, weekly and monthly).
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class DLRankingViewController final : public UVBaseViewController {
public:
    DLRankingViewController() { setTitle(kit::Bundle::main().localizedString("Download ranking")); }
    static std::shared_ptr<DLRankingViewController> create() { return std::make_shared<DLRankingViewController>(); }
};
