/*
 * loadView builds a table that fills the view. viewDidLoad, which runs after it, reads every
 * settings row into listofsettings_field_ and only then makes this screen the table's source and
 * delegate, so the table never asks for rows before they are there. The row count and titles come
 * straight from that array. A tap pushes a new confirmation page that receives nothing from the
 * tapped row.
 */
#include "shortcut/LinkIconToSettingItemViewController.h"

#include "core/AppDelegate.h"
#include "lists/ListScreen.h"
#include "shortcut/DBResult.h"
#include "shortcut/LinkIconSetPageViewController.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"

void LinkIconToSettingItemViewController::loadView() {
    UVBaseViewController::loadView();
    view()->setBackgroundColor(kit::Color::white());  // under a list shorter than the screen
    setting_item_list_field_ = kit::TableView::create(view()->bounds());
    // It follows the height the navigation gives the screen.
    setting_item_list_field_->setAutoresizingMask(kit::AutoresizingFlexibleSize);
    view()->addSubview(setting_item_list_field_);
}

void LinkIconToSettingItemViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    // Read once: rows added to the database later appear only on a new screen.
    listofsettings_field_ = DBResult::getResultsFromSQL("select * from urlscheme_prefs", "ulvex.sqlite");
    setting_item_list_field_->setDataSource(weakSelf<kit::TableViewDataSource>());
    setting_item_list_field_->setDelegate(weakSelf<kit::TableViewDelegate>());
}

void LinkIconToSettingItemViewController::viewWillAppear(bool animated) {
    // Cleared on every appearance, not only the first.
    if (auto app = AppDelegate::shared()) app->setMainView(nullptr);
    // Clears the highlight left on the row that was tapped before going forward.
    if (auto selected = setting_item_list_field_->indexPathForSelectedRow())
        setting_item_list_field_->deselectRowAtIndexPath(*selected, animated);
    UVBaseViewController::viewWillAppear(animated);
}

int LinkIconToSettingItemViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/,
                                                                        int /*section*/) {
    return static_cast<int>(listofsettings_field_.size());
}

std::shared_ptr<kit::TableViewCell> LinkIconToSettingItemViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& tableView, kit::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("SettingCell");
    // The disclosure arrow is set only on new cells; reused cells keep it.
    if (!cell) {
        cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "SettingCell");
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    cell->textLabel()->setText(listofsettings_field_[indexPath.row]["name"].stringValue());
    return cell;
}

void LinkIconToSettingItemViewController::tableViewWillDisplayCell(kit::TableView& /*tableView*/,
                                                                   kit::TableViewCell& cell,
                                                                   kit::IndexPath indexPath) {
    ListScreen::setRowBackground(cell, indexPath.row);
}

void LinkIconToSettingItemViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                           kit::IndexPath indexPath) {
    // A row outside the list is ignored; any valid row pushes the same page whichever row it is.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(listofsettings_field_.size())) return;
    if (auto navigation = navigationController())
        navigation->pushViewController(LinkIconSetPageViewController::create(), true);
}
