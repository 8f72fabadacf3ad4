#pragma once
// The popular-users row of the home screen (see TopMenuRowCell): the strip "top_userlist_back.png" 94
// high, 700 wide, ten UserButtonView slots at (15 + 68·i, 14, 57, 72) with the rank badges
// "frame_user_1.png" to "frame_user_10.png" centred at (slot width / 2, 24), the arrow
// "top_list_allow.png", and its own title, the localized "Popular users". A fill makes the all
// button (tag 16) send ClickCellButton_UserRankIcon to the screen, then shows user i in slot i.
#include <memory>
#include <string>

#include "core/UVRecordList.h"
#include "home/TopMenuRowCell.h"

class ImageStore;
class UVUser;

class TopUserDetailViewCell final : public TopMenuRowCell<UserButtonView> {
public:
    static std::shared_ptr<TopUserDetailViewCell> create(std::string reuseIdentifier);

    void setUVUserArray(const UVRecordList<UVUser>& users, const std::shared_ptr<HomeRowTarget>& mainView,
                        const std::shared_ptr<ImageStore>& mainImageStore);

private:
    using TopMenuRowCell::TopMenuRowCell;
};
