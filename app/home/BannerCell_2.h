#pragma once
// A table cell that only keeps a list of special banner slots; nothing builds or fills it.
#include <memory>
#include <string>
#include <vector>

#include "ui/TableViewCell.h"

class TopSpecialBannerButton;

class BannerCell_2 final : public kit::TableViewCell {
public:
    static std::shared_ptr<BannerCell_2> create(std::string reuseIdentifier) {
        return std::shared_ptr<BannerCell_2>(new BannerCell_2(std::move(reuseIdentifier)));
    }

    const std::vector<std::shared_ptr<TopSpecialBannerButton>>& SpecialBanners() const { return SpecialBanners_; }
    void setSpecialBanners(std::vector<std::shared_ptr<TopSpecialBannerButton>> banners) {
        SpecialBanners_ = std::move(banners);
    }

private:
    explicit BannerCell_2(std::string reuseIdentifier)
        : TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

    std::vector<std::shared_ptr<TopSpecialBannerButton>> SpecialBanners_;
};
