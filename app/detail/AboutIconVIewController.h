#pragma once
// The icon detail screen.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class AboutIconVIewController final : public UVBaseViewController {
public:
    AboutIconVIewController() { setTitle(kit::Bundle::main().localizedString("Icon")); }
    static std::shared_ptr<AboutIconVIewController> create() { return std::make_shared<AboutIconVIewController>(); }
};
