/*
 * Builds the home screen's banner row: a 30-point information ticker at the top, and a banner
 * strip scrolling below it from y = 30. create makes both scroll views, but the strip and its
 * scroll view join the cell only in initScrollView. setTVLTopData fills the ticker every time and
 * fills the banners only once the strip exists.
 */
#include "home/BannerCell_1.h"

#include "core/TVLTopData.h"
#include "home/InformationScrollView.h"
#include "home/SpecialBannerStrip.h"
#include "home/TopSpecialBannerButton.h"
#include "ui/ScrollView.h"

BannerCell_1::BannerCell_1() : TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<BannerCell_1> BannerCell_1::create() {
    std::shared_ptr<BannerCell_1> cell(new BannerCell_1());
    cell->setFrame({0, 0, 320, 30});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->infoScrollView_ = InformationScrollView::create({0, 0, 320, 30});
    cell->addSubview(cell->infoScrollView_);
    // This scroll view is made here but added to the cell only by initScrollView.
    cell->scrollView_ = kit::ScrollView::create({0, 30, 320, 94});
    return cell;
}

void BannerCell_1::initScrollView() {
    // The strip guard makes this run once; calling it again changes nothing.
    if (strip_) return;
    // The strip is 690 wide inside a 320-wide view, and the content size is set to the strip's
    // size so the rest can be scrolled to.
    strip_ = SpecialBannerStrip::create({0, 0, 690, 94});
    scrollView_->setContentSize(strip_->frame().size);
    scrollView_->addSubview(strip_);
    addSubview(scrollView_);
    // The banner slots are copied out so the cell can reach them directly.
    specialBanners_.assign(strip_->slots().begin(), strip_->slots().end());
}

void BannerCell_1::setTVLTopData(const std::shared_ptr<TVLTopData>& data,
                                 const std::shared_ptr<ImageStore>& mainImageStore,
                                 const std::shared_ptr<HomeRowTarget>& mainView, int /*tag*/) {
    // A null data, or data without information text, shows an empty ticker.
    infoScrollView_->setText(data ? data->infomationText().value_or("") : "");
    infoScrollView_->startScroll();
    // Until initScrollView has run, the banners stay unfilled; the tag argument is not used.
    if (strip_)
        strip_->fill(data.get(), mainImageStore, mainView, &TopSpecialBannerButton::setTVLTopSPData, *scrollView_);
}
