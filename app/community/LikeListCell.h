/*
 * Holds three shared-pointer outlets, each read through a getter that returns a const reference
 * and set through a setter that takes its argument by value and moves it in. Nothing here adds
 * layout or behaviour to kit::TableViewCell.
 */
#pragma once
// A user row with picture, follow button and name, as outlets only; nothing makes one yet.
#include <memory>

#include "ui/TableViewCell.h"

class IconImage;

namespace kit {
class Button;
}

class LikeListCell final : public kit::TableViewCell {
public:
    const std::shared_ptr<IconImage>& icon_image() const { return icon_image_; }
    void setIcon_image(std::shared_ptr<IconImage> image) { icon_image_ = std::move(image); }
    const std::shared_ptr<kit::Button>& follow_button() const { return follow_button_; }
    void setFollow_button(std::shared_ptr<kit::Button> button) { follow_button_ = std::move(button); }
    const std::shared_ptr<kit::Label>& username() const { return username_; }
    void setUsername(std::shared_ptr<kit::Label> label) { username_ = std::move(label); }

private:
    std::shared_ptr<IconImage> icon_image_;
    std::shared_ptr<kit::Button> follow_button_;
    std::shared_ptr<kit::Label> username_;
};
