#pragma once
// The home screen, root of the Top tab.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class FirstViewController final : public UVBaseViewController {
public:
    FirstViewController() { setTitle(kit::Bundle::main().localizedString("Top")); }
    static std::shared_ptr<FirstViewController> create() { return std::make_shared<FirstViewController>(); }
};
