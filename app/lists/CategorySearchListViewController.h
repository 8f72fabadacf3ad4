#pragma once
// The index of categories (0), tags (1) or colours (2) of one content kind (0 icons, 1 wallpapers,
// 2 stamps), which opens the matching list.
// A stand-in until that screen is built: its title and what it is given.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"

class CategorySearchListViewController final : public UVBaseViewController {
public:
    CategorySearchListViewController() { setTitle(kit::Bundle::main().localizedString("Search")); }
    static std::shared_ptr<CategorySearchListViewController> create() {
        return std::make_shared<CategorySearchListViewController>();
    }

    int category_check() const { return category_check_; }
    void setCategory_check(int check) { category_check_ = check; }
    int contents_check() const { return contents_check_; }
    void setContents_check(int check) { contents_check_ = check; }

private:
    int category_check_ = 0;
    int contents_check_ = 0;
};
