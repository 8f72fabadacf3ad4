#pragma once
// The paged grid of icons from "%@/icon/search" (see ContentGridViewController).
#include <memory>

#include "lists/ContentGridViewController.h"

class IconListViewController final : public ContentGridViewController<IconGridKind> {
public:
    static std::shared_ptr<IconListViewController> create() { return std::make_shared<IconListViewController>(); }

    void ToSetPage(kit::Button& sender) override { openItem(sender); }
};
