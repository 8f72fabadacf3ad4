#pragma once
// The ranking of users' home-screen captures on the home screen (see TopMenuRowCell): the strip
// "icon_list_back.png" 132 high, 760 wide, ten WallPaperButtonView slots at (8 + 75·i, 13, 68, 110),
// the arrow "top_list_allow.png", and no all button. A fill, unless the menu is empty, shows capture i
// in slot i (setHomeImagesWithArray, with the row's id list); `tag` has no effect.
#include <memory>
#include <string>

#include "core/UVReplyList.h"
#include "home/TopMenuRowCell.h"

class ImageStore;
class UVTopMenu;

class HomaImageRankingCell final : public TopMenuRowCell<WallPaperButtonView> {
public:
    static std::shared_ptr<HomaImageRankingCell> create(std::string reuseIdentifier);

    void setUVTopHomeImageWithArray(const std::shared_ptr<UVTopMenu>& menu,
                                    const std::shared_ptr<ImageStore>& mainImageStore,
                                    const std::shared_ptr<HomeRowTarget>& mainView, int tag, const UVReplyList& ids);

private:
    using TopMenuRowCell::TopMenuRowCell;
};
