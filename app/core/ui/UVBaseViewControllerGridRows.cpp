// The grid-row builders of the screen base.
#include <cstdint>
#include <vector>

#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "core/ui/IconListButtonView.h"
#include "core/ui/IconListDetailCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "core/ui/StampListButtonView.h"
#include "core/ui/StampListDetailCell.h"
#include "core/ui/UVBaseViewController.h"
#include "core/ui/WallpaperListButtonView.h"
#include "core/ui/WallpaperListDetailCell.h"
#include "foundation/Bundle.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/TableView.h"

namespace {

// Row r shows list positions 4r to 4r + 3. For example, row 2 shows positions 8 to 11.
constexpr int kItemsPerRow = 4;

// What differs between the three kinds of grid row.
template <class Record>
struct GridKind;

// For icons, reuse removes only the item views and the ad holder, and the ad strip sits at y 100.
template <>
struct GridKind<UVIcon> {
    using Cell = IconListDetailCell;
    using ItemView = IconListButtonView;
    static constexpr const char* kEmptyText = "The icon is yet to be registered.";
    static constexpr const char* kReuseIdentifier = "Icon_List_Cell";
    static constexpr double kHolderY = 100;
    static constexpr bool kReuseClearsEverySubview = false;
    static constexpr auto kFill = &Cell::setIconArrayWithIndexArray;
};

// Wallpaper cells have every subview removed on reuse, and their ad strip sits at y 137, below the
// taller items.
template <>
struct GridKind<UVWallpaper> {
    using Cell = WallpaperListDetailCell;
    using ItemView = WallpaperListButtonView;
    static constexpr const char* kEmptyText = "The wallpaper  is yet to be registered.";
    static constexpr const char* kReuseIdentifier = "Wallpaper_List_Cell";
    static constexpr double kHolderY = 137;
    static constexpr bool kReuseClearsEverySubview = true;
    static constexpr auto kFill = &Cell::setWallpaperArrayWithIndexArray;
};

// For stamps, reuse keeps subviews other than item views and the ad holder, and the strip sits at
// y 103.
template <>
struct GridKind<UVStamp> {
    using Cell = StampListDetailCell;
    using ItemView = StampListButtonView;
    static constexpr const char* kEmptyText = "The Stamp  is yet to be registered.";
    static constexpr const char* kReuseIdentifier = "Stamp_List_Cell";
    static constexpr double kHolderY = 103;
    static constexpr bool kReuseClearsEverySubview = false;
    static constexpr auto kFill = &Cell::setStampArrayWithIndexArray;
};

// The black strip under the items of an ad row, with a turning spinner and the banner.
class AdHolderView final : public kit::View {
public:
    using kit::View::View;
};

// A grid cell from the table's pool, cleared of what its last use left (its item views, or
// everything for the kinds that rebuild their rows, and its ad holder), or a new one.
template <class Kind>
std::shared_ptr<typename Kind::Cell> reusedGridCell(kit::TableView& table) {
    // A pooled cell of another class casts to null and is replaced by a new cell.
    auto cell = std::dynamic_pointer_cast<typename Kind::Cell>(
        table.dequeueReusableCellWithIdentifier(Kind::kReuseIdentifier));
    if (!cell) return Kind::Cell::create(Kind::kReuseIdentifier);
    // The subviews are copied first, because removing views while walking the cell's own list
    // would change it underfoot.
    const auto subviews = cell->subviews();
    for (const auto& view : subviews)
        if (Kind::kReuseClearsEverySubview || dynamic_cast<typename Kind::ItemView*>(view.get()) ||
            dynamic_cast<AdHolderView*>(view.get()))
            view->removeFromSuperview();
    return cell;
}

// Rows 2, 5, 8... carry a black strip under the items with a turning spinner and the banner.
void placeAdHolder(kit::TableViewCell& cell, double y, int row, const std::shared_ptr<kit::View>& adView) {
    // Only rows where row % 3 == 2 get a holder. For example, row 5 gets one (5 % 3 = 2) and row 4
    // does not.
    if (row % 3 != 2) return;
    auto holder = std::make_shared<AdHolderView>(kit::Rect(0, y, 320, 50));
    holder->setBackgroundColor(kit::Color::black());
    auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::White);
    spinner->setCenter({160, 25});
    spinner->startAnimating();
    holder->addSubview(spinner);
    // With no banner given, the strip shows only the spinner.
    if (adView) holder->addSubview(adView);
    cell.addSubview(holder);
}

struct AdRow {
    const std::shared_ptr<kit::View>& adView;
    // With a table, cells come from its reuse pool under the kind's identifier.
    kit::TableView* table;  // none: a new cell each time
};

template <class Record>
std::shared_ptr<kit::TableViewCell> gridRow(UVBaseViewController& screen, const UVRecordList<Record>& list,
                                            bool isDataset, int row, const std::shared_ptr<ImageStore>& imageStore,
                                            const AdRow* ad) {
    using Kind = GridKind<Record>;
    // The count is taken as 64-bit so that 4 × row and the slot arithmetic below cannot overflow
    // int. A null list counts as 0.
    const std::int64_t count = list ? static_cast<std::int64_t>(list->size()) : 0;
    if (count == 0) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setTextToLabel(kit::Bundle::main().localizedString(Kind::kEmptyText), isDataset, nullptr);
        return cell;
    }
    // When every row is full, one extra row asks for more. For example, 8 items give item rows 0
    // and 1 and load-more row 2, while 9 items give row 2 holding item 8 and no load-more row.
    if (count % kItemsPerRow == 0 && row >= count / kItemsPerRow) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }

    // Without a table, a fresh cell with identifier "CELL" is made each time, so no earlier
    // contents need clearing.
    auto cell = ad && ad->table ? reusedGridCell<Kind>(*ad->table) : Kind::Cell::create("CELL");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (ad) placeAdHolder(*cell, Kind::kHolderY, row, ad->adView);

    std::vector<std::shared_ptr<Record>> items;
    std::vector<int> positions;
    for (int slot = 0; slot < kItemsPerRow; ++slot) {
        // For example, row 2 slot 3 gives position 11. Positions outside 0 to count - 1 are
        // skipped, so a last partial row gets fewer than four items.
        const std::int64_t position = std::int64_t{kItemsPerRow} * row + slot;
        if (position < 0 || position >= count) continue;
        items.push_back((*list)[static_cast<std::size_t>(position)]);
        positions.push_back(static_cast<int>(position));
    }
    ((*cell).*Kind::kFill)(items, imageStore, screen.strongSelf<GridItemTarget>(), positions);
    return cell;
}

}  // namespace

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setIconListCell(
    const UVRecordList<UVIcon>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore) {
    // A null ad means no holder and a new cell each time.
    return gridRow(*this, list, isDataset, table_row, imageStore, nullptr);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setWallpaperListCell(
    const UVRecordList<UVWallpaper>& list, bool isDataset, int table_row,
    const std::shared_ptr<ImageStore>& imageStore) {
    return gridRow(*this, list, isDataset, table_row, imageStore, nullptr);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setStampListCell(
    const UVRecordList<UVStamp>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore) {
    return gridRow(*this, list, isDataset, table_row, imageStore, nullptr);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setIconListwithAdBannerCellwithTable(
    const UVRecordList<UVIcon>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore,
    const std::shared_ptr<kit::View>& adView, kit::TableView& tableView) {
    const AdRow ad{adView, &tableView};
    return gridRow(*this, list, isDataset, table_row, imageStore, &ad);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setWallpaperListwithAdBannerCellwithTableView(
    const UVRecordList<UVWallpaper>& list, bool isDataset, int table_row,
    const std::shared_ptr<ImageStore>& imageStore, const std::shared_ptr<kit::View>& adView,
    kit::TableView& tableView) {
    const AdRow ad{adView, &tableView};
    return gridRow(*this, list, isDataset, table_row, imageStore, &ad);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setStampListwithAdBannerCellwithTableView(
    const UVRecordList<UVStamp>& list, bool isDataset, int table_row, const std::shared_ptr<ImageStore>& imageStore,
    const std::shared_ptr<kit::View>& adView, kit::TableView& tableView) {
    const AdRow ad{adView, &tableView};
    return gridRow(*this, list, isDataset, table_row, imageStore, &ad);
}

std::shared_ptr<kit::TableViewCell> UVBaseViewController::setWallpaperListwithAdBannerCell(
    const UVRecordList<UVWallpaper>& list, bool isDataset, int table_row,
    const std::shared_ptr<ImageStore>& imageStore, const std::shared_ptr<kit::View>& adView) {
    // No table means a new cell each time, but ad rows still get their holder.
    const AdRow ad{adView, nullptr};
    return gridRow(*this, list, isDataset, table_row, imageStore, &ad);
}
