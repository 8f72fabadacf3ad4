#pragma once
// The index of categories (0), tags (1) or colours (2) of one content kind (0 icons, 1 wallpapers,
// 2 stamps): every entry with its item count, from the one-hour list cache shared with the posting
// pickers (core/ListCache.h) or else the service. Tags come in sections of 20 headed "Top1 ~ 20",
// "21 ~ 40", ..., the last section without its upper number; categories and colours in one
// section. A tag opens the tag grid of its kind, a category or colour the category list of its
// kind. A reply or stored list replaces the list; an answer to an earlier load is dropped, one
// lost while the screen was away is asked again on its return; a refused reply shows the service's message and a failed one "Communication failed.", whose Reload
// loads again. Outside Japan the screen's AdMob banner stops while the screen is hidden and is
// made again, and placed in the ad area, when it shows again.
#include <memory>
#include <optional>
#include <string>

#include "core/CurrentRequest.h"
#include "core/ListCache.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/UVBaseViewController.h"
#include "ui/TableView.h"

class UVTag;

namespace kit {
class ActivityIndicatorView;
class AdMobBannerView;
}  // namespace kit

class CategorySearchListViewController final : public UVBaseViewController,
                                               public kit::TableViewDataSource,
                                               public kit::TableViewDelegate,
                                               public ErrorAlertHost {
public:
    static constexpr int kTagsPerSection = 20;
    static std::shared_ptr<CategorySearchListViewController> create() {
        return std::make_shared<CategorySearchListViewController>();
    }

    int category_check() const { return category_check_; }
    void setCategory_check(int check) { category_check_ = check; }
    int contents_check() const { return contents_check_; }
    void setContents_check(int check) { contents_check_ = check; }

    void getDataFromServer();
    std::string getCacheFileName() const { return source_ ? source_->cacheName : std::string(); }
    void CategoryListDidReceivesData(const kit::Notification& n);
    void TagListDidReceivesData(const kit::Notification& n);
    void ColorListDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;
    void Push_ErrorAlertCloseButton(kit::Button& sender) override;
    void stopLoadAdView();
    void restartLoadAdView();

    const std::vector<std::shared_ptr<UVTag>>& listOfCategory() const { return listOfCategory_; }
    const std::shared_ptr<kit::TableView>& category_list_table() const { return category_list_table_; }
    const std::shared_ptr<kit::View>& Ad_View() const { return Ad_View_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& indicator() const { return indicator_; }
    bool isDataSet() const { return isDataSet_; }

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    bool isTags() const { return category_check_ == 1; }
    std::optional<ListType> listType() const;
    void listDidReceive(const kit::Notification& n);
    void showList(const kit::Array& lists);
    void stopIndicator();
    // The entry a row shows, or nil outside the list.
    std::shared_ptr<UVTag> entryAt(kit::IndexPath indexPath) const;
    void openCategoryList(const UVTag& entry);
    void openTagGrid(const UVTag& entry);

    int category_check_ = 0;
    int contents_check_ = 0;
    std::optional<ListSource> source_;
    std::vector<std::shared_ptr<UVTag>> listOfCategory_;
    bool isDataSet_ = false;
    int section_count_ = 0;
    CurrentRequest request_;
    bool lostList_ = false;  // the list's answer was lost while the screen was away
    std::shared_ptr<kit::TableView> category_list_table_;
    std::shared_ptr<kit::View> Ad_View_;
    std::shared_ptr<kit::ActivityIndicatorView> indicator_;
    std::shared_ptr<kit::AdMobBannerView> cellAdView_;
};
