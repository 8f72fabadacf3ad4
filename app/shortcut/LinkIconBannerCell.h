#pragma once
// The banner row at the top of the installed-app list, 78 points high: one banner button
// ("link_icon_banner.png") across the row, which leads to the recommended apps.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
}

class LinkIconBannerCell final : public kit::TableViewCell {
public:
    static std::shared_ptr<LinkIconBannerCell> create(std::string reuseIdentifier);

    const std::shared_ptr<kit::Button>& banner_button() const { return banner_button_; }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Button> banner_button_;
};
