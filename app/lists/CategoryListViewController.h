#pragma once
// The items of one category or colour of one kind (CategoryKinds.h), in two tabs under one
// navigation bar, on the grid screen base (GridScreen.h), whose grid is the New tab's:
// - "New": the search's request pages of 60 (GridPager.h), 12 shown at first and 12 more 1.0 s
//   after the load-more row comes into view, "<<" and ">>" in the navigation bar, a next-page row
//   under a full page, the header "a-b", a banner under every third grid row; each page kept
//   120 s.
// - "Weekly": the weekly ranking of the category or colour (RankingTab.h) in a table of its own,
//   50 places, ten rows at first and ten more per reveal (its own reveal, which holds the same page
//   buttons), a banner under every row whose index ends in 9; kept 3600 s. It loads when first
//   shown, and again only after a load that did not finish.
// Both tabs' stored replies are named "address[/weekly]/<keyword_type>=<id>?locale_id=%d?page=%d"
// with the New tab's page; "/weekly" is there while the Weekly tab is on screen once it has
// loaded. A pull asks the service for the tab on screen again, skipping its stored reply once.
// A reply or stored reply replaces its tab's lists; an answer to an earlier load is dropped, and
// a load whose answer was lost while the screen was away is made again on its return.
// The title is the category name when set, else the reply's title.
#include <memory>
#include <string>
#include <vector>

#include "lists/CategoryKinds.h"
#include "lists/CategoryListQuery.h"
#include "lists/GridPager.h"
#include "lists/GridPaging.h"
#include "lists/GridScreen.h"
#include "lists/RankingTab.h"

namespace kit {
class Button;
}  // namespace kit

template <class Kind>
class CategoryListViewController : public GridScreen<GridPager<typename Kind::Grid::Record>>, public CategoryListQuery {
public:
    using Record = typename Kind::Grid::Record;
    static constexpr int kNew = 0;
    static constexpr int kWeekly = 1;
    static constexpr double kRefreshDoneDelay = 3.0;

    CategoryListViewController()
        : GridScreen<GridPager<Record>>(kRefreshDoneDelay, Kind::Grid::kClearsImagesOnPageMove) {}

    void loadIcons();
    void loadRanking();
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void RankingDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    std::string getCacheFileName(const std::string& address) const;
    void dataClear();
    void rankDataClear();
    void pushNew(kit::Button& sender);
    void pushRanking(kit::Button& sender);
    void reloadTableViewDataSource() override;
    void doneLoadingTableViewData() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    int Seg_Check() const { return Seg_Check_; }
    const GridPager<Record>& newTab() const { return *pager_; }
    const RankingTab<Record>& weeklyTab() const { return *ranking_; }
    const std::string& url() const { return url_; }
    const std::string& rank_url() const { return rank_url_; }
    const std::shared_ptr<kit::TableView>& icon_list_table() const { return this->table_; }
    const std::shared_ptr<kit::TableView>& rank_icon_list_table() const { return rank_icon_list_table_; }
    const std::shared_ptr<kit::View>& icon_list_view() const { return icon_list_view_; }
    const std::shared_ptr<kit::View>& rank_icon_list_view() const { return rank_icon_list_view_; }
    const std::vector<std::shared_ptr<kit::Button>>& seg_buttons() const { return seg_buttons_; }
    const std::shared_ptr<kit::View>& LoadView() const { return LoadView_; }

protected:
    // The tap of a New item's button: the detail screen of the item at the button's tag.
    void openItem(const kit::Button& sender);

private:
    using Base = GridScreen<GridPager<Record>>;

    void loadView() override;
    void viewDidLoad() override;
    void appear(bool animated) override;
    bool isReloading(std::size_t index) const override;

    GridPager<Record>& shownGrid() override { return *pager_; }
    std::vector<GridPager<Record>*> grids() override { return {pager_.get()}; }
    void request(GridPager<Record>& grid) override;
    std::vector<std::function<void()>> otherLostLoads() override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    void makeTabs();
    std::shared_ptr<kit::TableViewCell> weeklyCell(int row);
    void tabDidReceive(int tab, const kit::Notification& n);
    void showNewPage(const kit::Dict& result);
    void showWeekly(const kit::Dict& result);
    void showTitle(const kit::Dict& result);
    void endOfReply();
    void startLoading();
    void showTab(int tab);

    std::unique_ptr<GridPager<Record>> pager_;
    std::unique_ptr<RankingTab<Record>> ranking_;
    std::string url_;
    std::string rank_url_;
    UVText scope_;  // nil until the first Weekly load, then "weekly"
    int Seg_Check_ = kNew;
    bool isReloadData_ = false;
    bool isReloadRankingData_ = false;
    bool NewIconreloading_ = false;
    bool Rankingreloading_ = false;
    std::shared_ptr<kit::View> icon_list_view_;
    std::shared_ptr<kit::View> rank_icon_list_view_;
    std::shared_ptr<kit::TableView> rank_icon_list_table_;  // the New tab's is the base's table
    std::vector<std::shared_ptr<kit::Button>> seg_buttons_;
    std::shared_ptr<kit::View> LoadView_;
    GridPaging weeklyPaging_;  // the Weekly tab's reveal
};

extern template class CategoryListViewController<IconCategoryKind>;
extern template class CategoryListViewController<StampCategoryKind>;
extern template class CategoryListViewController<WallpaperCategoryKind>;
