#pragma once
// One paged grid whose kind is chosen at run time (0 icons, 1 wallpapers, 2 stamps): the grid
// pager of that kind (GridPager.h) over its search address, its request pages not kept, with the
// kind's rows, heights and detail screen. Every row is the kind's taller height when its index
// mod 3 is 2, whatever it shows. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "core/UVIcon.h"
#include "core/UVStamp.h"
#include "core/UVWallpaper.h"
#include "lists/GridKinds.h"
#include "lists/GridPager.h"
#include "lists/GridPagerCells.h"

namespace kit {
class NavigationController;
}

template <class Record>
struct GridKindOf;
template <>
struct GridKindOf<UVIcon> {
    using type = IconGridKind;
};
template <>
struct GridKindOf<UVWallpaper> {
    using type = WallpaperGridKind;
};
template <>
struct GridKindOf<UVStamp> {
    using type = StampGridKind;
};

class KindGrid final {
public:
    static constexpr int kIcons = 0;
    static constexpr int kWallpapers = 1;
    static constexpr int kStamps = 2;

    // `kind` outside 0..2 counts as stamps. `queryParams` go with every request; `sort` and
    // `headerWhileLoading` as in GridPager::Setup.
    KindGrid(int kind, kit::Dict queryParams, UVText sort, UVText headerWhileLoading);

    int kind() const { return static_cast<int>(pager_.index()); }

    // `f(pager, kindTag)` with the pager of the kind and a value of its GridKinds.h type.
    template <class F>
    decltype(auto) visit(F&& f) {
        return std::visit([&](auto& pager) { return f(pager, kindOf(pager)); }, pager_);
    }
    template <class F>
    decltype(auto) visit(F&& f) const {
        return std::visit([&](const auto& pager) { return f(pager, kindOf(pager)); }, pager_);
    }

    std::string address() const;  // of the service as it is set now
    kit::Dict requestParams() const;
    void setSort(UVText sort);
    void startLoad();
    void setRequest(const std::shared_ptr<UVConnectionNotification>& request);
    bool isCurrentReply(const kit::Notification& n) const;
    bool screenLeft();
    void clear();
    void movePages(int delta);
    void resetReveal();
    void rewind();
    void showPage(const kit::Dict& result);
    bool wantsMore(int row) const;
    void reveal();
    int rowCount() const;
    double rowHeight(int row) const;
    std::string headerText() const;
    bool nextPageEnabled() const;
    bool previousPageEnabled() const;
    // Whether the page buttons show: a page other than the first, or 60 items or more in all.
    bool pageButtonsShown() const;
    bool isLoad() const;
    bool isMoreLoad() const;
    void setIsMoreLoad(bool pending);
    int shownCount() const;
    std::int64_t allCount() const;
    std::int64_t APIPage() const;
    std::int64_t NowShowPage() const;
    std::int64_t CanGetAllCount() const;
    UVReplyList ids() const;

    // Pushes the detail screen of the shown item at `position` with the ids of the page on
    // screen; nothing when there is none there.
    void openItem(kit::NavigationController* navigation, int position) const;

    // The cell of `row` (GridPagerCells.h).
    template <class Screen>
    std::shared_ptr<kit::TableViewCell> cell(Screen& screen, kit::TableView& tableView, int row,
                                             const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                             const std::shared_ptr<ImageStore>& imageStore,
                                             const ListAdBanners& ads) const {
        return visit([&](const auto& pager, auto kindTag) {
            return gridPagerCell<decltype(kindTag)>(screen, pager, tableView, row, "NOT_Cell", indicator, imageStore,
                                                    ads);
        });
    }

private:
    template <class Record>
    static typename GridKindOf<Record>::type kindOf(const GridPager<Record>&) {
        return {};
    }

    std::variant<GridPager<UVIcon>, GridPager<UVWallpaper>, GridPager<UVStamp>> pager_;
};
