#pragma once
// The settings-item list: the rows of the table `urlscheme_prefs` of "ulvex.sqlite" in the
// Documents folder, read once when the view loads, one row per entry titled with its `name`
// ("" when missing), on white and pink backgrounds in turn. A tap pushes the confirmation page.
// Nothing in the application opens it.
#include <cstdint>
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/Value.h"
#include "ui/TableView.h"

class LinkIconToSettingItemViewController final : public UVBaseViewController,
                                                  public kit::TableViewDataSource,
                                                  public kit::TableViewDelegate {
public:
    static std::shared_ptr<LinkIconToSettingItemViewController> create() {
        return std::make_shared<LinkIconToSettingItemViewController>();
    }

    std::int64_t IconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }

    const std::shared_ptr<kit::TableView>& setting_item_list_() const { return setting_item_list_field_; }
    const kit::Array& listofsettings_() const { return listofsettings_field_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    std::shared_ptr<kit::TableView> setting_item_list_field_;
    kit::Array listofsettings_field_;
    std::int64_t IconID_ = 0;
};
