#pragma once
// The News tab's row of every type that is not about a wallpaper or a stamp (see NewsRowCell), with
// the icon's picture at (260, 8, 38, 38) for "icon_info", "good_info", "comment_info" and
// "reply_info".
#include <memory>

#include "community/NewsRowCell.h"

class NewsPageIconButtonView;

class NewsPageCell final : public NewsRowCell {
public:
    static std::shared_ptr<NewsPageCell> initWithStyle(std::string reuseIdentifier);

    void setIcon(const std::shared_ptr<UVNews>& news, const std::shared_ptr<ImageStore>& mainImageStore,
                 const std::shared_ptr<CommunityRowTarget>& mainView);
    const std::shared_ptr<NewsPageIconButtonView>& iconButtonView() const { return iconButtonView_; }

private:
    explicit NewsPageCell(std::string reuseIdentifier);

    std::shared_ptr<NewsPageIconButtonView> iconButtonView_;
};
