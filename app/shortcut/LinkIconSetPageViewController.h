#pragma once
// The shortcut confirmation page: the last step of turning an icon into a home-screen shortcut.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class LinkIconSetPageViewController final : public UVBaseViewController {
public:
    LinkIconSetPageViewController() { setTitle(kit::Bundle::main().localizedString("Shortcut")); }
    static std::shared_ptr<LinkIconSetPageViewController> create() { return std::make_shared<LinkIconSetPageViewController>(); }
};
