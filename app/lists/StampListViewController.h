#pragma once
// The paged grid of stamps from "%@/st/search" (see ContentGridViewController).
#include <memory>

#include "lists/ContentGridViewController.h"

class StampListViewController final : public ContentGridViewController<StampGridKind> {
public:
    static std::shared_ptr<StampListViewController> create() { return std::make_shared<StampListViewController>(); }

    void ToSTSetPage(kit::Button& sender) override { openItem(sender); }
};
