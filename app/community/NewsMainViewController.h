#pragma once
// The News tab's root: what happened to the user's own items.
// A stand-in until that screen is built: its title only.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class NewsMainViewController final : public UVBaseViewController {
public:
    NewsMainViewController() { setTitle(kit::Bundle::main().localizedString("News")); }
    static std::shared_ptr<NewsMainViewController> create() { return std::make_shared<NewsMainViewController>(); }
};
