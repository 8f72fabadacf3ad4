/*
 * Builds the News tab's general row with an icon picture view at (260, 8, 38, 38) and fills it
 * from a record. The shared row fills the user picture, the text and the time first, and its
 * answer decides whether the icon view is shown and filled.
 */
#include "community/NewsPageCell.h"

#include "community/NewsPageIconButtonView.h"

NewsPageCell::NewsPageCell(std::string reuseIdentifier) : NewsRowCell(std::move(reuseIdentifier), Kind::Icon) {}

std::shared_ptr<NewsPageCell> NewsPageCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<NewsPageCell> cell(new NewsPageCell(std::move(reuseIdentifier)));
    cell->iconButtonView_ = NewsPageIconButtonView::initWithFrame(kit::Rect(260, 8, 38, 38));
    cell->build(cell->iconButtonView_);
    return cell;
}

void NewsPageCell::setIcon(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                           const std::shared_ptr<CommunityRowTarget>& mainView) {
    const bool picture = fill(news, mainImageStore, mainView);
    // The view is hidden rather than left as it was, so a reused cell drops the previous record's
    // icon when the new type has none.
    iconButtonView_->setHidden(!picture);
    if (picture) iconButtonView_->setUVIcon(news, mainImageStore, mainView);
}
