#pragma once
// The picker of a category (category_check 0) or a colour (1) of one content kind
// (contents_check 0 icon, 1 wallpaper, 2 stamp) for the post form that opened it. One section:
// the list's names, or one empty-list row while it has none. A tapped entry goes to the delegate
// as {category_check, id, name} and the picker pops itself; the back button tells nothing. Both
// properties are set before the view loads, which starts the fetch; another category_check
// fetches nothing.
#include <memory>

#include "posting/PostIconListDelegate.h"
#include "posting/PostListPickerViewController.h"

class PostIconCategoryListViewController final : public PostListPickerViewController {
public:
    static std::shared_ptr<PostIconCategoryListViewController> create() {
        return std::make_shared<PostIconCategoryListViewController>();
    }

    int category_check() const { return category_check_; }
    void setCategory_check(int check) { category_check_ = check; }
    int contents_check() const { return contents_check_; }
    void setContents_check(int check) { contents_check_ = check; }
    void setDelegate(std::weak_ptr<PostIconListDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::TableView>& categoryTable() const { return categoryTable_; }

    void loadView() override;
    void viewDidLoad() override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

private:
    kit::TableView& listTable() override { return *categoryTable_; }

    std::shared_ptr<kit::TableView> categoryTable_;
    int category_check_ = 0;
    int contents_check_ = 0;
    std::weak_ptr<PostIconListDelegate> delegate_;
};
