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
// disappears, and asks again on its return for a page whose answer it missed (GridScreen.h); its
// banners run on in the background (it sets the main view to none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/ContentSearchQuery.h"
#include "lists/GridKinds.h"
#include "lists/GridPager.h"
#include "lists/GridScreen.h"

template <class Kind>
class ContentGridViewController : public GridScreen<GridPager<typename Kind::Record>>, public ContentSearchQuery {
public:
    using Record = typename Kind::Record;
    static constexpr double kRefreshDoneDelay = 3.0;

    ContentGridViewController()
        : GridScreen<GridPager<Record>>(kRefreshDoneDelay, Kind::kClearsImagesOnPageMove) {}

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
    // A grid without a mode asks for its next page instead.
    void loadmore() override;
    void reloadTableViewDataSource() override;
    void doneLoadingTableViewData() override;

    const GridPager<Record>& pager() const { return *pager_; }
    const std::shared_ptr<kit::View>& LoadView() const { return LoadView_; }
    const std::shared_ptr<ImageStore>& casheImageStore() const { return this->imageStore_; }

protected:
    // The tap of an item's button: the detail screen of the item at the button's tag.
    void openItem(const kit::Button& sender);

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void appear(bool animated) override;

    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                        kit::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    GridPager<Record>& shownGrid() override { return *pager_; }
    std::vector<GridPager<Record>*> grids() override { return {pager_.get()}; }
    void request(GridPager<Record>& grid) override;
    bool headerShown() const override { return pager_ && pager_->listMode(); }
    void makePager();
    void showPage(const kit::Dict& result);
    void hideLoading();

    using Base = GridScreen<GridPager<Record>>;
    using Base::LoadImage_;
    using Base::loadIndicator_;
    using Base::table_;

    std::unique_ptr<GridPager<Record>> pager_;
    std::shared_ptr<kit::View> LoadView_;
    bool isFromUserPage_ = false;
    std::int64_t UserId_ = 0;
    bool isFromTagPage_ = false;
    int category_check_ = 0;
};

extern template class ContentGridViewController<IconGridKind>;
extern template class ContentGridViewController<WallpaperGridKind>;
extern template class ContentGridViewController<StampGridKind>;
