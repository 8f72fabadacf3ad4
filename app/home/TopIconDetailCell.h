#pragma once
// A row of ten icons of the home screen (new icons, an attention menu; see TopItemRowCell): the strip
// "icon_list_back.png" 94 high, 690 wide, slot i at (15 + 68·i, 13, 57, 72), the arrow
// "top_list_allow.png".
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopIconDetailCell final : public TopItemRowCell<IconButtonView> {
public:
    static std::shared_ptr<TopIconDetailCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<IconButtonView>::TopItemRowCell;
};
