#pragma once
// The tab bar controller the application delegate makes at start-up: a BaseViewController whose
// centre button shows the post images.
#include <memory>

#include "core/ui/BaseViewController.h"

class UVNavigationController final : public BaseViewController {
public:
    static std::shared_ptr<UVNavigationController> create() { return std::make_shared<UVNavigationController>(); }

    // Places the centre post button; called once the five tabs are set. The argument is not read.
    void willAppearIn(const kit::ViewController& unused);
};
