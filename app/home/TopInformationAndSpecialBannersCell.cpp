#include "home/TopInformationAndSpecialBannersCell.h"

#include <algorithm>

#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ScrollView.h"

namespace {

constexpr double kStripHeight = 70;
constexpr double kWidthPerBanner = 135;

}  // namespace

TopInformationAndSpecialBannersCell::TopInformationAndSpecialBannersCell(std::string reuseIdentifier)
    : TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

std::shared_ptr<TopInformationAndSpecialBannersCell> TopInformationAndSpecialBannersCell::create(
    std::string reuseIdentifier) {
    std::shared_ptr<TopInformationAndSpecialBannersCell> cell(
        new TopInformationAndSpecialBannersCell(std::move(reuseIdentifier)));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->scrollView_ = kit::ScrollView::create({0, 0, 320, 80});
    cell->strip_ = kit::View::create({0, 0, 690, kStripHeight});
    for (std::size_t i = 0; i < kSlots; ++i) {
        auto& slot = cell->slots_[i];
        slot = TopSpecialBannerButton::create({10 + 130 * static_cast<double>(i), 10, 146, 60});
        slot->setTag(kFirstSlotTag + static_cast<int>(i));
        cell->strip_->addSubview(slot);
    }
    cell->scrollView_->setContentSize(cell->strip_->frame().size);
    cell->scrollView_->addSubview(cell->strip_);
    cell->addSubview(cell->scrollView_);
    return cell;
}

void TopInformationAndSpecialBannersCell::setTVLTopData(const std::shared_ptr<TVLTopData>& data,
                                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                                        const std::shared_ptr<HomeRowTarget>& mainView, int /*tag*/) {
    fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLTopSPData);
}

void TopInformationAndSpecialBannersCell::setTVLTopWallpaperData(const std::shared_ptr<TVLTopWPData>& data,
                                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                                 const std::shared_ptr<HomeRowTarget>& mainView,
                                                                 int /*tag*/) {
    fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLWallpaperTopSPData);
}

void TopInformationAndSpecialBannersCell::setTVLTopStampData(const std::shared_ptr<TVLTopSTData>& data,
                                                             const std::shared_ptr<ImageStore>& mainImageStore,
                                                             const std::shared_ptr<HomeRowTarget>& mainView,
                                                             int /*tag*/) {
    fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLStampTopSPData);
}

void TopInformationAndSpecialBannersCell::fill(const TVLTopPageData* data,
                                               const std::shared_ptr<ImageStore>& mainImageStore,
                                               const std::shared_ptr<HomeRowTarget>& mainView, SlotSetter setter) {
    static const std::vector<std::shared_ptr<TVLTopSPData>> kNone;
    const auto& banners = data && data->specialBannerDataArray() ? *data->specialBannerDataArray() : kNone;
    strip_->setFrame({0, 0, kWidthPerBanner * static_cast<double>(banners.size()), kStripHeight});
    scrollView_->setContentSize(strip_->frame().size);
    const std::size_t shown = std::min(banners.size(), kSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& banner = banners[i];
        ((*slots_[i]).*setter)(banner, mainImageStore, mainView, banner ? banner->index() : 0);
    }
}
