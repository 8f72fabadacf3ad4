/*
 * Builds the load-more row with its spinner and lets the data source start or stop it; both calls
 * do nothing once the indicator has been set to null.
 */
#include "core/ui/LoadMoreCell.h"

#include "ui/ActivityIndicatorView.h"

std::shared_ptr<LoadMoreCell> LoadMoreCell::create(std::string reuseIdentifier) {
    auto cell =
        std::shared_ptr<LoadMoreCell>(new LoadMoreCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
    cell->moreIndicator_ = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    const kit::Rect frame = cell->frame();
    // The centre comes from the cell's frame at creation, so a later resize does not move the
    // spinner.
    cell->moreIndicator_->setCenter({frame.width() / 2, frame.height() / 2});
    cell->addSubview(cell->moreIndicator_);
    return cell;
}

void LoadMoreCell::startIndicator() {
    if (!moreIndicator_) return;
    moreIndicator_->setHidden(false);
    moreIndicator_->startAnimating();
}

void LoadMoreCell::stopIndicator() {
    if (!moreIndicator_) return;
    moreIndicator_->setHidden(true);
    moreIndicator_->stopAnimating();
}
