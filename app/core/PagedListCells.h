#pragma once
// The rows of a paged list that show no record: the empty list's row (a NoDataCell,
// "NO_DATA_CELL", whose text shows and which stops the screen's spinner once the list's data has
// arrived; a user list's `type` chooses its own empty text) and the load-more row ("NextCell")
// with its spinner turning.
#include <memory>
#include <string>
#include <string_view>

namespace kit {
class ActivityIndicatorView;
class TableViewCell;
}  // namespace kit

// The empty row when `listEmpty`, else the load-more row when the row has no record, else null.
std::shared_ptr<kit::TableViewCell> pagedListStatusCell(bool listEmpty, bool recordRow, const std::string& emptyText,
                                                        bool isLoad,
                                                        const std::shared_ptr<kit::ActivityIndicatorView>& indicator,
                                                        std::string_view type = {});
