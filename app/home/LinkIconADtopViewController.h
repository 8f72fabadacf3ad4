#pragma once
// The recommended-apps list a banner link opens, for users whose first language is Japanese.
// A stand-in until that screen is built.
#include <memory>

#include "core/ui/UVBaseViewController.h"

class LinkIconADtopViewController final : public UVBaseViewController {
public:
    static std::shared_ptr<LinkIconADtopViewController> create() {
        return std::make_shared<LinkIconADtopViewController>();
    }
};
