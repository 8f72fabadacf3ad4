#pragma once
// The stamps of one category or colour.
// A stand-in until that screen is built: what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "lists/CategoryListQuery.h"

class CategorySTListViewController final : public UVBaseViewController, public CategoryListQuery {
public:
    static std::shared_ptr<CategorySTListViewController> create() {
        return std::make_shared<CategorySTListViewController>();
    }
};
