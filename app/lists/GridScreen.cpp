/*
 * Runs the behaviour all grid screens share. Appearing replays the requests lost while the screen
 * was away, after the screen's own appear and the base class. Both "<<"/">>" and the next-page row
 * go through moveBy, which empties and moves the grid on screen before requesting it. The
 * load-more row starts a delayed reveal. The row count, header height and header text all come
 * from the grid on screen.
 */
#include "lists/GridScreen.h"

#include <utility>

#include "core/ImageStore.h"
#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "lists/GridPager.h"
#include "lists/GridPagerCells.h"
#include "lists/KindGrid.h"
#include "lists/ListLayout.h"
#include "ui/Button.h"

template <class Grid>
void GridScreen<Grid>::viewWillAppear(bool animated) {
    restartLoadAdView();
    appear(animated);
    UVBaseViewController::viewWillAppear(animated);
    // Swapping the list out empties lostLoads_ before the resends run, so each lost request is
    // sent once per appearance.
    for (const auto& resend : std::exchange(lostLoads_, {})) resend();
}

template <class Grid>
void GridScreen<Grid>::viewWillDisappear(bool animated) {
    // Only a grid whose request was left unanswered queues a resend; it asks for the grid's page
    // as it stands when the screen returns.
    for (Grid* grid : grids())
        if (grid->screenLeft()) lostLoads_.push_back([this, grid] { request(*grid); });
    for (auto& resend : otherLostLoads()) lostLoads_.push_back(std::move(resend));
    ListScreen::viewWillDisappear(animated);
}

template <class Grid>
void GridScreen<Grid>::Push_ErrorAlertReloadButton(kit::Button& /*sender*/) {
    // Reload asks again for the grid on screen without moving its page.
    hideErrorPanel();
    request(shownGrid());
}

// Pages and reveals.

template <class Grid>
void GridScreen<Grid>::makePageButtons() {
    paging_.makePageButtons(*this, navigationItem(), &GridScreen::movePage);
}

template <class Grid>
void GridScreen<Grid>::movePage(kit::SegmentedControl& sender) {
    moveBy(GridPaging::deltaOf(sender));
}

template <class Grid>
void GridScreen<Grid>::ClickCellButton_More(kit::Button& /*sender*/) {
    moveBy(1);
}

template <class Grid>
void GridScreen<Grid>::moveBy(int delta) {
    if (clearsImagesOnPageMove_) imageStore_->clearAllImages();
    reloadAdBanners();
    // The move empties the grid and shifts its page counters first, so the request on the next
    // line asks for the new page.
    paging_.move(shownGrid(), *table_, delta);
    request(shownGrid());
}

template <class Grid>
void GridScreen<Grid>::loadmore() {
    paging_.reveal(shownGrid(), *table_);
}

template <class Grid>
void GridScreen<Grid>::tableViewWillDisplayCell(kit::TableView& /*tableView*/, kit::TableViewCell& /*cell*/,
                                                kit::IndexPath indexPath) {
    // A weak self is captured because the reveal runs kRevealDelay later; if the screen is gone by
    // then, nothing runs.
    paging_.willDisplayRow(shownGrid(), indexPath.row, [weak = this->template weakSelf<GridScreen>()] {
        if (auto self = weak.lock()) self->loadmore();
    });
}

template <class Grid>
int GridScreen<Grid>::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    TableCellRow_ = shownGrid().rowCount();
    return TableCellRow_;
}

template <class Grid>
double GridScreen<Grid>::tableViewHeightForHeaderInSection(kit::TableView& /*tableView*/, int /*section*/) {
    return headerShown() ? list_layout::kHeaderHeight : 0;
}

template <class Grid>
std::shared_ptr<kit::View> GridScreen<Grid>::tableViewViewForHeaderInSection(kit::TableView& /*tableView*/,
                                                                             int /*section*/) {
    if (!headerShown()) return nullptr;
    return sectionHeaderView(shownGrid().headerText());
}

// Banners.

template <class Grid>
void GridScreen<Grid>::reloadAdBanners() {
    ads_.reload(*this);
}

template <class Grid>
void GridScreen<Grid>::restartLoadAdView() {
    ads_.restart(*this, ListAdBanners::japanAdmobID());
}

// These instantiations match the extern declarations in the header, so another grid type needs its
// own line here.
template class GridScreen<GridPager<UVIcon>>;
template class GridScreen<GridPager<UVWallpaper>>;
template class GridScreen<GridPager<UVStamp>>;
template class GridScreen<KindGrid>;
