#pragma once
// The stamps of one category or colour, with a New and a Weekly tab (see CategoryListViewController).
#include <memory>

#include "lists/CategoryListViewController.h"

class CategorySTListViewController final : public CategoryListViewController<StampCategoryKind> {
public:
    static std::shared_ptr<CategorySTListViewController> create() {
        return std::make_shared<CategorySTListViewController>();
    }

    void ToSTSetPage(kit::Button& sender) override { openItem(sender); }
};
