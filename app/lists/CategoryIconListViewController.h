#pragma once
// The icons of one category or colour, with a New and a Weekly tab (see CategoryListViewController).
#include <memory>

#include "lists/CategoryListViewController.h"

class CategoryIconListViewController final : public CategoryListViewController<IconCategoryKind> {
public:
    static std::shared_ptr<CategoryIconListViewController> create() {
        return std::make_shared<CategoryIconListViewController>();
    }

    void ToSetPage(kit::Button& sender) override { openItem(sender); }
};
