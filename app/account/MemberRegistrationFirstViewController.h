#pragma once
// The first sign-up screen, pushed on the root navigation. The login toolbar stays hidden on it
// and the root navigation bar shows.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class MemberRegistrationFirstViewController final : public UVBaseViewController {
public:
    MemberRegistrationFirstViewController() { setTitle(kit::Bundle::main().localizedString("Sign up")); }
    static std::shared_ptr<MemberRegistrationFirstViewController> create() {
        return std::make_shared<MemberRegistrationFirstViewController>();
    }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }
};
