/*
 * Builds the rows of a paged list that show no record: the empty list's row or the load-more row.
 */
#include "core/PagedListCells.h"

#include "core/ui/LoadMoreCell.h"
#include "core/ui/NoDataCell.h"

std::shared_ptr<kit::TableViewCell> pagedListStatusCell(bool listEmpty, bool recordRow, const std::string& emptyText,
                                                        bool isLoad,
                                                        const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                                        std::string_view type) {
    if (listEmpty) {
        auto cell = NoDataCell::create("NO_DATA_CELL");
        // An empty `type` calls the overload without it, so only a user list passes one.
        if (type.empty())
            cell->setTextToLabel(emptyText, isLoad, indicator);
        else
            cell->setTextToLabel(emptyText, isLoad, indicator, type);
        return cell;
    }
    // A record row is the caller's to build, so no cell comes back.
    if (recordRow) return nullptr;
    auto cell = LoadMoreCell::create("NextCell");
    cell->startIndicator();
    return cell;
}
