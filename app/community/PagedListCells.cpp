/*
 * Picks a paged list's status row: a no-data row given the empty text and spinner for an empty
 * list, null for a record row, which the caller draws, else a spinning load-more row.
 */
#include "community/PagedListCells.h"

#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"

std::shared_ptr<kit::TableViewCell> pagedListStatusCell(bool listEmpty, bool recordRow, const std::string& emptyText,
                                                        bool isLoad,
                                                        const std::shared_ptr<kit::ActivityIndicatorView>& indicator) {
    if (listEmpty) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        cell->setTextToLabel(emptyText, isLoad, indicator);
        return cell;
    }
    if (recordRow) return nullptr;
    auto cell = LoadMoreCell::create("NextCell");
    cell->startIndicator();
    return cell;
}
