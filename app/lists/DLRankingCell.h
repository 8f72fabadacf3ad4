#pragma once
// A row of a download ranking: the place ("%d." of the row index + 1) under a crown, the item's
// name, its download count, its poster's name, an arrow and the thumbnail (DLRankingThumbnail.h),
// laid out for icons (DLRankingPageCell), stamps (StampDLRankingCell) or wallpapers
// (WallpaperDLRankingCell, taller). The row keeps no reference to its item.
#include <memory>
#include <string>

#include "lists/DLRankingThumbnail.h"
#include "ui/TableViewCell.h"

class ImageStore;

namespace kit {
class Label;
}

template <class Record>
class DLRankingCell : public kit::TableViewCell {
public:
    static std::shared_ptr<DLRankingCell> create(std::string reuseIdentifier);

    // Fills the row with the item at `row` (nil: the place only, an empty name and user, count 0).
    void fill(const std::shared_ptr<Record>& item, const std::shared_ptr<ImageStore>& mainImageStore, int row);

    const std::shared_ptr<kit::Label>& name_label() const { return name_label_; }
    const std::shared_ptr<kit::Label>& DL_count_label() const { return DL_count_label_; }
    const std::shared_ptr<kit::Label>& rank_label() const { return rank_label_; }
    const std::shared_ptr<kit::Label>& user_name_label() const { return user_name_label_; }
    const std::shared_ptr<DLRankingThumbnail<Record>>& thumbnail() const { return thumbnail_; }

private:
    using kit::TableViewCell::TableViewCell;
    void build();

    std::shared_ptr<kit::Label> name_label_;
    std::shared_ptr<kit::Label> DL_count_label_;
    std::shared_ptr<kit::Label> rank_label_;
    std::shared_ptr<kit::Label> user_name_label_;
    std::shared_ptr<DLRankingThumbnail<Record>> thumbnail_;
};

using DLRankingPageCell = DLRankingCell<UVIcon>;
using StampDLRankingCell = DLRankingCell<UVStamp>;
using WallpaperDLRankingCell = DLRankingCell<UVWallpaper>;

extern template class DLRankingCell<UVIcon>;
extern template class DLRankingCell<UVStamp>;
extern template class DLRankingCell<UVWallpaper>;
