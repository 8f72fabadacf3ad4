#pragma once
// A row of the blocked users, reused under "CELL": the user's picture, name and the toggle, whose
// normal look blocks ("Block") and whose selected look unblocks ("Unblock").
#include <memory>

#include "ui/TableViewCell.h"

class IconImage;

namespace kit {
class Button;
}

class BlockListCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CELL";

    static std::shared_ptr<BlockListCell> create();

    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }
    void setIcon_image(std::shared_ptr<IconImage> image) { icon_image_ = std::move(image); }
    const std::shared_ptr<kit::Button>& block_button() const { return block_button_; }
    void setBlock_button(std::shared_ptr<kit::Button> button) { block_button_ = std::move(button); }
    const std::shared_ptr<kit::Label>& username() const { return username_; }
    void setUsername(std::shared_ptr<kit::Label> label) { username_ = std::move(label); }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<IconImage> icon_image_;
    std::shared_ptr<kit::Button> block_button_;
    std::shared_ptr<kit::Label> username_;
};
