#pragma once
// The icon detail screen: the icon of `iconID`, with previous and next over the list it came from.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "detail/DetailPagingHandOff.h"
#include "foundation/Bundle.h"

class AboutIconVIewController final : public UVBaseViewController, public DetailPagingHandOff {
public:
    AboutIconVIewController() { setTitle(kit::Bundle::main().localizedString("Icon")); }
    static std::shared_ptr<AboutIconVIewController> create() { return std::make_shared<AboutIconVIewController>(); }

    int iconID() const { return iconID_; }
    void setIconID(int id) { iconID_ = id; }

private:
    int iconID_ = 0;
};
