#pragma once
// The login screen; isFromTOP says it was opened from the login toolbar. The login toolbar stays
// hidden on it and the root navigation bar shows.
// A stand-in until that screen is built: its title and where it was opened from.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class LoginViewController final : public UVBaseViewController {
public:
    LoginViewController() { setTitle(kit::Bundle::main().localizedString("Login")); }
    static std::shared_ptr<LoginViewController> create() { return std::make_shared<LoginViewController>(); }

    void setIsFromTOP(bool fromTop) { isFromTOP_ = fromTop; }
    bool isFromTOP() const { return isFromTOP_; }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }

private:
    bool isFromTOP_ = false;
};
