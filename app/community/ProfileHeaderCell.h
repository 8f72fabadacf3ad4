#pragma once
// What the profile headers of the two user pages share (UserPageTopCell, MyPageTopCell): the
// user's icon and name, the gender and country marks, and the numbers of followings, followers and
// likes as buttons over their captions. The right-hand part is the subclass's. The page fills it
// (UserPageCellFill.h).
#include <memory>

#include "ui/TableViewCell.h"

class IconImage;

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

class ProfileHeaderCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TOP";
    static constexpr double kHeight = 83;

    const std::shared_ptr<IconImage>& user_icon_image() const { return user_icon_image_; }
    const std::shared_ptr<kit::Label>& username_label() const { return username_label_; }
    const std::shared_ptr<kit::ImageView>& gender_image() const { return gender_image_; }
    const std::shared_ptr<kit::ImageView>& country_image() const { return country_image_; }
    const std::shared_ptr<kit::Button>& follow_list_button() const { return follow_list_button_; }
    const std::shared_ptr<kit::Button>& follower_list_button() const { return follower_list_button_; }
    const std::shared_ptr<kit::Button>& like_list_button() const { return like_list_button_; }
    const std::shared_ptr<kit::Label>& follow_label() const { return follow_label_; }
    const std::shared_ptr<kit::Label>& follower_label() const { return follower_label_; }
    const std::shared_ptr<kit::Label>& like_label() const { return like_label_; }

protected:
    static constexpr double kRightPartX = 246;  // the subclass's button and its caption

    ProfileHeaderCell();
    void build();  // once shared
    // A caption under a number or a button: small, centred.
    static std::shared_ptr<kit::Label> makeCaption(kit::Rect frame);

private:
    std::shared_ptr<IconImage> user_icon_image_;
    std::shared_ptr<kit::Label> username_label_;
    std::shared_ptr<kit::ImageView> gender_image_;
    std::shared_ptr<kit::ImageView> country_image_;
    std::shared_ptr<kit::Button> follow_list_button_;
    std::shared_ptr<kit::Button> follower_list_button_;
    std::shared_ptr<kit::Button> like_list_button_;
    std::shared_ptr<kit::Label> follow_label_;
    std::shared_ptr<kit::Label> follower_label_;
    std::shared_ptr<kit::Label> like_label_;
};
