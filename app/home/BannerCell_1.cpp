#include "home/BannerCell_1.h"

#include "home/InformationScrollView.h"

BannerCell_1::BannerCell_1() : TableViewCell(kit::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<BannerCell_1> BannerCell_1::create() {
    std::shared_ptr<BannerCell_1> cell(new BannerCell_1());
    cell->setFrame({0, 0, 320, 30});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->infoScrollView_ = InformationScrollView::create({0, 0, 320, 30});
    cell->addSubview(cell->infoScrollView_);
    return cell;
}
