/*
 * Builds the special-banner row and fills its strip from one of three page records. create puts a
 * fixed 320 × 80 scroll view on the cell, with the 690 × 70 strip as its content. Each setter
 * hands SpecialBannerStrip::fill the record, the image store, the target, the matching
 * TopSpecialBannerButton setter and the scroll view.
 */
#include "home/TopInformationAndSpecialBannersCell.h"

#include "core/TVLTopData.h"
#include "core/TVLTopSTData.h"
#include "core/TVLTopWPData.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ScrollView.h"

TopInformationAndSpecialBannersCell::TopInformationAndSpecialBannersCell(std::string reuseIdentifier)
    : TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

std::shared_ptr<TopInformationAndSpecialBannersCell> TopInformationAndSpecialBannersCell::create(
    std::string reuseIdentifier) {
    std::shared_ptr<TopInformationAndSpecialBannersCell> cell(
        new TopInformationAndSpecialBannersCell(std::move(reuseIdentifier)));
    // The row shows no selection highlight when tapped.
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->scrollView_ = kit::ScrollView::create({0, 0, 320, 80});
    cell->strip_ = SpecialBannerStrip::create({0, 0, 690, 70});
    // The content size is taken from the strip's frame, so the view scrolls over all 690 points,
    // 370 beyond its 320 width.
    cell->scrollView_->setContentSize(cell->strip_->frame().size);
    cell->scrollView_->addSubview(cell->strip_);
    cell->addSubview(cell->scrollView_);
    return cell;
}

void TopInformationAndSpecialBannersCell::setTVLTopData(const std::shared_ptr<TVLTopData>& data,
                                                        const std::shared_ptr<ImageStore>& mainImageStore,
                                                        const std::shared_ptr<HomeRowTarget>& mainView, int /*tag*/) {
    // A null record reaches fill as a null pointer; the other two setters differ from this one
    // only in the slot setter they pass.
    strip_->fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLTopSPData, *scrollView_);
}

void TopInformationAndSpecialBannersCell::setTVLTopWallpaperData(const std::shared_ptr<TVLTopWPData>& data,
                                                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                                                 const std::shared_ptr<HomeRowTarget>& mainView,
                                                                 int /*tag*/) {
    strip_->fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLWallpaperTopSPData,
                 *scrollView_);
}

void TopInformationAndSpecialBannersCell::setTVLTopStampData(const std::shared_ptr<TVLTopSTData>& data,
                                                             const std::shared_ptr<ImageStore>& mainImageStore,
                                                             const std::shared_ptr<HomeRowTarget>& mainView,
                                                             int /*tag*/) {
    strip_->fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLStampTopSPData, *scrollView_);
}
