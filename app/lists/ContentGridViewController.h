#pragma once
// The paged content grid of one kind (GridKinds.h), four items a row: the items of a search
// request page (GridPager.h), 12 shown at first and 12 more 1.0 s after the load-more row comes
// into view, "<<" and ">>" in the navigation bar and a next-page row under a full page, a header
// "a-b" with the numbers of the page's first and last items, a banner under every third row (r mod
// 9 = 2, 5, 8: slots 1, 2, 3), pull to refresh (ends after 3.0 s), and the detail screen of a
// tapped item with the ids of its page for paging. A grid without a mode asks for pages of 12 and
// appends them, with no cache, header or page control.
//
// Replies and failures: a refused reply shows the service's message in the error panel, a failed
// connection or unreadable reply "Communication failed." whose Reload loads the page on screen
// again. An answer to an earlier load is dropped. The screen stops hearing its requests when it
// disappears, and asks again on its return for a page whose answer it missed; its banners run on in the background (it sets the main view to none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lists/ContentSearchQuery.h"
#include "lists/GridKinds.h"
#include "lists/GridPager.h"
#include "lists/GridPaging.h"
#include "lists/ListScreen.h"

namespace kit {
class ActivityIndicatorView;
class ImageView;
}  // namespace kit

template <class Kind>
class ContentGridViewController : public ListScreen, public ContentSearchQuery {
public:
    using Record = typename Kind::Record;
    static constexpr double kRevealDelay = GridPaging::kRevealDelay;
    static constexpr double kRefreshDoneDelay = 3.0;

    ContentGridViewController() : ListScreen(kRefreshDoneDelay) {}

    void setPage_title(UVText title) override;

    // Stored; they change nothing on this screen.
    bool isFromUserPage() const { return isFromUserPage_; }
    void setIsFromUserPage(bool value) { isFromUserPage_ = value; }
    std::int64_t UserId() const { return UserId_; }
    void setUserId(std::int64_t value) { UserId_ = value; }
    bool isFromTagPage() const { return isFromTagPage_; }
    void setIsFromTagPage(bool value) { isFromTagPage_ = value; }
    int category_check() const { return category_check_; }
    void setCategory_check(int value) { category_check_ = value; }

    void getDatafromServer();
    void cacheLoadSucess(const kit::Dict& result);
    void uVConnectionDidReceive(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();
    std::string getCacheFileName() const { return pager().cacheName(); }
    void dataClear();
    void movePage(kit::SegmentedControl& sender);
    void ClickCellButton_More(kit::Button& sender);
    void loadmore();
    void reloadAdBanners();
    void restartLoadAdView();
    void reloadTableViewDataSource() override;
    void doneLoadingTableViewData() override;
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    const GridPager<Record>& pager() const { return *pager_; }
    const std::shared_ptr<kit::TableView>& table() const { return table_; }
    const std::shared_ptr<kit::SegmentedControl>& pageMoveSeg() const { return paging_.pageMoveSeg(); }
    const std::shared_ptr<kit::View>& LoadView() const { return LoadView_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }
    const std::shared_ptr<kit::ImageView>& loadImage() const { return LoadImage_; }
    const std::shared_ptr<ImageStore>& casheImageStore() const { return this->imageStore_; }

protected:
    // The tap of an item's button: the detail screen of the item at the button's tag.
    void openItem(const kit::Button& sender);

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell, kit::IndexPath indexPath) override;

    GridPager<Record>& grid() { return *pager_; }
    void makePager();
    void showPage(const kit::Dict& result);
    void moveBy(int delta);
    void hideLoading();

    std::unique_ptr<GridPager<Record>> pager_;
    std::shared_ptr<kit::TableView> table_;
    std::shared_ptr<kit::View> LoadView_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    std::shared_ptr<kit::ImageView> LoadImage_;
    GridPaging paging_;
    bool lostPage_ = false;  // the page's answer was lost while the screen was away
    int TableCellRow_ = 0;
    bool isFromUserPage_ = false;
    std::int64_t UserId_ = 0;
    bool isFromTagPage_ = false;
    int category_check_ = 0;
};

extern template class ContentGridViewController<IconGridKind>;
extern template class ContentGridViewController<WallpaperGridKind>;
extern template class ContentGridViewController<StampGridKind>;
