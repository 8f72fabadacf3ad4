#pragma once
// The start page of the shortcut set-up for one icon.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/UVIcon.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class LinkIconTopViewController final : public UVBaseViewController {
public:
    LinkIconTopViewController() { setTitle(kit::Bundle::main().localizedString("Set up short-cut links")); }
    static std::shared_ptr<LinkIconTopViewController> create() { return std::make_shared<LinkIconTopViewController>(); }

    int iconID() const { return iconID_; }
    void setIconID(int id) { iconID_ = id; }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }
    int versionCheck() const { return versionCheck_; }
    void setVersionCheck(int check) { versionCheck_ = check; }

private:
    int iconID_ = 0;
    std::shared_ptr<UVIcon> icon_;
    int versionCheck_ = 0;
};
