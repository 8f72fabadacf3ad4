#pragma once
// The service's app-search page of the shortcut set-up, where an installed app becomes the target.
// A stand-in until that screen is built: its title and the icon it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class LinkIconAppSearchViewController final : public UVBaseViewController {
public:
    LinkIconAppSearchViewController() { setTitle(kit::Bundle::main().localizedString("URL Search")); }
    static std::shared_ptr<LinkIconAppSearchViewController> create() {
        return std::make_shared<LinkIconAppSearchViewController>();
    }

    int iconID() const { return iconID_; }
    void setIconID(int id) { iconID_ = id; }

private:
    int iconID_ = 0;
};
