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
    // Fills the row with the item at `row` (nil: the place only, an empty name and user, count 0).
    void fill(const std::shared_ptr<Record>& item, const std::shared_ptr<ImageStore>& mainImageStore, int row);

    const std::shared_ptr<kit::Label>& name_label() const { return name_label_; }
    const std::shared_ptr<kit::Label>& DL_count_label() const { return DL_count_label_; }
    const std::shared_ptr<kit::Label>& rank_label() const { return rank_label_; }
    const std::shared_ptr<kit::Label>& user_name_label() const { return user_name_label_; }
    const std::shared_ptr<DLRankingThumbnail<Record>>& thumbnail() const { return thumbnail_; }

protected:
    using kit::TableViewCell::TableViewCell;
    template <class Self>
    static std::shared_ptr<Self> make(std::string reuseIdentifier) {
        auto cell = std::shared_ptr<Self>(new Self(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
        cell->build();
        return cell;
    }

private:
    void build();

    std::shared_ptr<kit::Label> name_label_;
    std::shared_ptr<kit::Label> DL_count_label_;
    std::shared_ptr<kit::Label> rank_label_;
    std::shared_ptr<kit::Label> user_name_label_;
    std::shared_ptr<DLRankingThumbnail<Record>> thumbnail_;
};

extern template class DLRankingCell<UVIcon>;
extern template class DLRankingCell<UVStamp>;
extern template class DLRankingCell<UVWallpaper>;

class DLRankingPageCell final : public DLRankingCell<UVIcon> {
public:
    static std::shared_ptr<DLRankingPageCell> create(std::string reuseIdentifier) {
        return make<DLRankingPageCell>(std::move(reuseIdentifier));
    }

private:
    friend DLRankingCell;
    using DLRankingCell::DLRankingCell;
};

class StampDLRankingCell final : public DLRankingCell<UVStamp> {
public:
    static std::shared_ptr<StampDLRankingCell> create(std::string reuseIdentifier) {
        return make<StampDLRankingCell>(std::move(reuseIdentifier));
    }

private:
    friend DLRankingCell;
    using DLRankingCell::DLRankingCell;
};

class WallpaperDLRankingCell final : public DLRankingCell<UVWallpaper> {
public:
    static std::shared_ptr<WallpaperDLRankingCell> create(std::string reuseIdentifier) {
        return make<WallpaperDLRankingCell>(std::move(reuseIdentifier));
    }

private:
    friend DLRankingCell;
    using DLRankingCell::DLRankingCell;
};
