/*
 * Builds the News tab's stamp row with a stamp picture view at (259, 8, 42, 42) and fills it from
 * a record. The shared row fills the user picture, the text and the time first, and its answer
 * decides whether the stamp view is shown and filled.
 */
#include "community/NewsPageSTCell.h"

#include "community/NewsPageSTButtonView.h"

NewsPageSTCell::NewsPageSTCell(std::string reuseIdentifier) : NewsRowCell(std::move(reuseIdentifier), Kind::Stamp) {}

std::shared_ptr<NewsPageSTCell> NewsPageSTCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<NewsPageSTCell> cell(new NewsPageSTCell(std::move(reuseIdentifier)));
    cell->iconButtonView_ = NewsPageSTButtonView::initWithFrame(kit::Rect(259, 8, 42, 42));
    cell->build(cell->iconButtonView_);
    return cell;
}

void NewsPageSTCell::setStamp(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                              const std::shared_ptr<CommunityRowTarget>& mainView) {
    const bool picture = fill(news, mainImageStore, mainView);
    iconButtonView_->setHidden(!picture);
    if (picture) iconButtonView_->setUVStamp(news, mainImageStore, mainView);
}
