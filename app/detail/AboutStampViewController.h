#pragma once
// The stamp detail screen: the stamp of `stampID`, with previous and next over the list it came
// from.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "detail/DetailPagingHandOff.h"
#include "foundation/Bundle.h"

class AboutStampViewController final : public UVBaseViewController, public DetailPagingHandOff {
public:
    AboutStampViewController() { setTitle(kit::Bundle::main().localizedString("Stamp")); }
    static std::shared_ptr<AboutStampViewController> create() { return std::make_shared<AboutStampViewController>(); }

    int stampID() const { return stampID_; }
    void setStampID(int id) { stampID_ = id; }

private:
    int stampID_ = 0;
};
