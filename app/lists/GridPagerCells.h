#pragma once
// The rows of a grid pager's page on a list screen (GridPager.h): the empty row (its text once the
// page has arrived), the next-page row whose button sends the screen's ClickCellButton_More, the
// load-more row, and the grid rows of the kind, with a banner of `ads` under rows r mod 9 = 2, 5,
// 8 (slots 1, 2, 3). Every row but the empty one stops and hides the screen's spinner. Also the
// section header "a-b" of the grids.
#include <memory>
#include <string>

#include "community/IconListViewMoreCell.h"
#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"
#include "foundation/Bundle.h"
#include "lists/GridPager.h"
#include "lists/ListAdBanners.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/TableView.h"

class ImageStore;

template <class GridKind, class Screen>
std::shared_ptr<kit::TableViewCell> gridPagerCell(Screen& screen, const GridPager<typename GridKind::Record>& grid,
                                                  kit::TableView& tableView, int row, const char* emptyIdentifier,
                                                  const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                                  const std::shared_ptr<ImageStore>& imageStore, const ListAdBanners& ads) {
    using Row = typename GridPager<typename GridKind::Record>::Row;
    const Row kind = grid.rowAt(row);
    if (kind == Row::Empty) {
        auto cell = NoDataCell::create(emptyIdentifier);
        cell->setTextToLabel(kit::Bundle::main().localizedString(GridKind::kEmptyText), grid.isLoad(), indicator);
        return cell;
    }
    indicator->stopAnimating();
    indicator->setHidden(true);
    if (kind == Row::NextPage) {
        auto cell = std::dynamic_pointer_cast<IconListViewMoreCell>(
            tableView.dequeueReusableCellWithIdentifier(IconListViewMoreCell::kReuseIdentifier));
        if (!cell) {
            cell = IconListViewMoreCell::create();
            cell->view_more_button()->addTarget(screen.template strongSelf<Screen>(), &Screen::ClickCellButton_More,
                                                kit::ControlEventTouchUpInside);
        }
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (kind == Row::LoadMore) {
        auto cell = LoadMoreCell::create("NextCell");
        cell->startIndicator();
        return cell;
    }
    const int slot = row % 9 == 2 ? 0 : row % 9 == 5 ? 1 : row % 9 == 8 ? 2 : -1;
    if (slot >= 0) return (screen.*GridKind::kAdRow)(grid.shown(), grid.isLoad(), row, imageStore, ads.slot(slot), tableView);
    return (screen.*GridKind::kPlainRow)(grid.shown(), grid.isLoad(), row, imageStore);
}

// A 320 x 40 "top_section.png" header with the text in white at x 5.
std::shared_ptr<kit::View> sectionHeaderView(const std::string& text);
