#pragma once
// The wallpapers of one category or colour, with a New and a Weekly tab (see CategoryListViewController).
#include <memory>

#include "lists/CategoryListViewController.h"

class CategoryWPListViewController final : public CategoryListViewController<WallpaperCategoryKind> {
public:
    static std::shared_ptr<CategoryWPListViewController> create() {
        return std::make_shared<CategoryWPListViewController>();
    }

    void ToWPSetPage(kit::Button& sender) override { openItem(sender); }
};
