/*
 * Builds the News tab's wallpaper row with a wallpaper picture view at (263, 8, 38, 38) and fills
 * it from a record. The shared row fills the user picture, the text and the time first. Its answer
 * then decides whether the wallpaper view is shown and filled.
 */
#include "community/NewsPageWPCell.h"

#include "community/NewsPageWPButtonView.h"

NewsPageWPCell::NewsPageWPCell(std::string reuseIdentifier)
    : NewsRowCell(std::move(reuseIdentifier), Kind::Wallpaper) {}

std::shared_ptr<NewsPageWPCell> NewsPageWPCell::initWithStyle(std::string reuseIdentifier) {
    std::shared_ptr<NewsPageWPCell> cell(new NewsPageWPCell(std::move(reuseIdentifier)));
    cell->WPButtonView_ = NewsPageWPButtonView::initWithFrame(kit::Rect(263, 8, 38, 38));
    cell->build(cell->WPButtonView_);
    return cell;
}

void NewsPageWPCell::setWallpaper(const std::shared_ptr<UVNews>& news,
                                  const std::shared_ptr<ImageStore>& mainImageStore,
                                  const std::shared_ptr<CommunityRowTarget>& mainView) {
    const bool picture = fill(news, mainImageStore, mainView);
    WPButtonView_->setHidden(!picture);
    if (picture) WPButtonView_->setUVWallpaper(news, mainImageStore, mainView);
}
