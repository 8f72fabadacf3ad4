#pragma once
// A row of ten stamps of the home screen (new stamps, an attention menu; see TopItemRowCell): the
// strip "icon_list_back.png" 115 high, 870 wide, slot i at (15 + 85·i, 13, 80, 95), the arrow
// "st_top_list_allow.png".
#include <memory>
#include <string>

#include "home/TopItemRowCell.h"

class TopStampDetailCell final : public TopItemRowCell<StampButtonView> {
public:
    static std::shared_ptr<TopStampDetailCell> create(std::string reuseIdentifier);

private:
    using TopItemRowCell<StampButtonView>::TopItemRowCell;
};
