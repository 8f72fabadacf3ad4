#pragma once
// The profile header of another user's page (ProfileHeaderCell) with, on the right, the follow
// button ("Follow", selected "Following") over the follow state in words, and the block mark shown
// while the viewer blocks the user.
#include <memory>

#include "community/ProfileHeaderCell.h"

class UserPageTopCell final : public ProfileHeaderCell {
public:
    static std::shared_ptr<UserPageTopCell> create();

    const std::shared_ptr<kit::Button>& follow_button() const { return follow_button_; }
    const std::shared_ptr<kit::Label>& follow_state_label() const { return follow_state_label_; }
    const std::shared_ptr<kit::ImageView>& block_image() const { return block_image_; }

private:
    UserPageTopCell() = default;

    std::shared_ptr<kit::Button> follow_button_;
    std::shared_ptr<kit::Label> follow_state_label_;
    std::shared_ptr<kit::ImageView> block_image_;
};
