#pragma once
// The wallpapers of one category or colour.
// A stand-in until that screen is built: what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "lists/CategoryListQuery.h"

class CategoryWPListViewController final : public UVBaseViewController, public CategoryListQuery {
public:
    static std::shared_ptr<CategoryWPListViewController> create() {
        return std::make_shared<CategoryWPListViewController>();
    }
};
