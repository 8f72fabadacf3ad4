#pragma once
// The recommended-apps list a banner link opens, for users whose first language is not Japanese.
// A stand-in until that screen is built.
#include <memory>

#include "core/ui/UVBaseViewController.h"

class LinkIconADtop_NonJapanViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<LinkIconADtop_NonJapanViewController> create() {
        return std::make_shared<LinkIconADtop_NonJapanViewController>();
    }
};
