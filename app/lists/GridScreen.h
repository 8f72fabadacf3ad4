#pragma once
// A list screen over one or more paged grids (a GridPager of one kind, or a KindGrid), of which
// the one on screen fills the table: its rows, its header "a-b", the paging of GridPaging.h ("<<"
// and ">>", the next-page row, the reveal of 12 more items a delay after the load-more row comes
// into view), the error panel's Reload for the grid on screen, and the banners reloaded on a page
// move.
//
// A request never dies with its screen: a grid whose answer was lost while the screen was away
// is asked again when it comes back, never skipped, and so is a list of the screen's own beside
// its grids (otherLostLoads). The derived screen makes the views, sends a grid's request and reads
// its replies. A Grid is what GridPaging pages, with rowCount(),
// headerText() and screenLeft() (see CurrentRequest::leave). Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "lists/GridPaging.h"
#include "lists/ListScreen.h"

namespace kit {
class ActivityIndicatorView;
class ImageView;
}  // namespace kit

template <class Grid>
class GridScreen : public ListScreen {
public:
    static constexpr double kRevealDelay = GridPaging::kRevealDelay;

    void movePage(kit::SegmentedControl& sender);
    void ClickCellButton_More(kit::Button& sender);
    // The next 12 items of the grid on screen shown.
    virtual void loadmore();
    void reloadAdBanners();
    void restartLoadAdView();
    void Push_ErrorAlertReloadButton(kit::Button& sender) override;

    const std::shared_ptr<kit::TableView>& table() const { return table_; }
    const std::shared_ptr<kit::SegmentedControl>& pageMoveSeg() const { return paging_.pageMoveSeg(); }
    const std::shared_ptr<kit::ImageView>& loadImage() const { return LoadImage_; }
    const std::shared_ptr<kit::ActivityIndicatorView>& loadIndicator() const { return loadIndicator_; }

protected:
    // `clearsImagesOnPageMove`: a page move empties the image store.
    GridScreen(double refreshDoneDelay, bool clearsImagesOnPageMove)
        : ListScreen(refreshDoneDelay), clearsImagesOnPageMove_(clearsImagesOnPageMove) {}

    virtual Grid& shownGrid() = 0;
    // Every grid of the screen, whose request may be under way.
    virtual std::vector<Grid*> grids() = 0;
    // Sends the grid's request for its page as it stands.
    virtual void request(Grid& grid) = 0;
    // The screen's part of its appearance, before the base's and the replay of lost requests.
    virtual void appear(bool animated) = 0;
    // Whether the table has the grid's header.
    virtual bool headerShown() const { return true; }
    // As the screen goes away: how to ask again each list beside the grids whose request it left
    // unanswered (see CurrentRequest::leave). None by default.
    virtual std::vector<std::function<void()>> otherLostLoads() { return {}; }

    // "<<" and ">>" made the navigation bar's right item; this screen hears them.
    void makePageButtons();
    void showPageButtons(const Grid& grid) { paging_.showPageButtons(grid); }
    void disablePageButtons() { paging_.disablePageButtons(); }
    void cancelReveal() { paging_.cancelReveal(); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  kit::IndexPath indexPath) override;

    // Made by the derived screen's loadView.
    std::shared_ptr<kit::TableView> table_;
    std::shared_ptr<kit::ImageView> LoadImage_;
    std::shared_ptr<kit::ActivityIndicatorView> loadIndicator_;
    GridPaging paging_;

private:
    void moveBy(int delta);

    bool clearsImagesOnPageMove_;
    std::vector<std::function<void()>> lostLoads_;  // their answers were lost while the screen was away
    int TableCellRow_ = 0;
};

template <class Record>
class GridPager;
class UVIcon;
class UVWallpaper;
class UVStamp;
class KindGrid;
extern template class GridScreen<GridPager<UVIcon>>;
extern template class GridScreen<GridPager<UVWallpaper>>;
extern template class GridScreen<GridPager<UVStamp>>;
extern template class GridScreen<KindGrid>;
