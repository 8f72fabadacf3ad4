#pragma once
// The News tab's row of the four wallpaper types (see NewsRowCell), with the wallpaper's picture at
// (263, 8, 38, 38).
#include <memory>

#include "community/NewsRowCell.h"

class NewsPageWPButtonView;

class NewsPageWPCell final : public NewsRowCell {
public:
    static std::shared_ptr<NewsPageWPCell> initWithStyle(std::string reuseIdentifier);

    void setWallpaper(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                      const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<NewsPageWPButtonView>& WPButtonView() const { return WPButtonView_; }

private:
    explicit NewsPageWPCell(std::string reuseIdentifier);

    std::shared_ptr<NewsPageWPButtonView> WPButtonView_;
};
