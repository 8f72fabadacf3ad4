#pragma once
// The stamp download ranking.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class StampDLRankingViewController final : public UVBaseViewController {
public:
    StampDLRankingViewController() { setTitle(kit::Bundle::main().localizedString("Download ranking")); }
    static std::shared_ptr<StampDLRankingViewController> create() { return std::make_shared<StampDLRankingViewController>(); }
};
