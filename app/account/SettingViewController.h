#pragma once
// The settings screen, where the social network accounts are linked.
// A stand-in until that screen is built: its title.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class SettingViewController final : public UVBaseViewController {
public:
    SettingViewController() { setTitle(kit::Bundle::main().localizedString("Setting")); }
    static std::shared_ptr<SettingViewController> create() { return std::make_shared<SettingViewController>(); }
};
