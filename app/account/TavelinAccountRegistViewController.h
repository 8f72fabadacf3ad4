#pragma once
// The mail sign-up: "new" for a new user, "add" to add a mail account to the logged-in user.
// A stand-in until that screen is built: its title and the type it is given.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class TavelinAccountRegistViewController final : public UVBaseViewController {
public:
    TavelinAccountRegistViewController() { setTitle(kit::Bundle::main().localizedString("Sign up")); }
    static std::shared_ptr<TavelinAccountRegistViewController> create() {
        return std::make_shared<TavelinAccountRegistViewController>();
    }

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }

private:
    std::string type_;
};
