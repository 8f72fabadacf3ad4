#pragma once
// The home screen's list of promoted apps.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class TopAppListViewController final : public UVBaseViewController {
public:
    TopAppListViewController() { setTitle(kit::Bundle::main().localizedString("Recommended application")); }
    static std::shared_ptr<TopAppListViewController> create() { return std::make_shared<TopAppListViewController>(); }
};
