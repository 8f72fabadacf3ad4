#pragma once
// The profile header of the own page (ProfileHeaderCell) with, on the right, the button that opens
// the profile editor over its caption.
#include <memory>

#include "community/ProfileHeaderCell.h"

class MyPageTopCell final : public ProfileHeaderCell {
public:
    static std::shared_ptr<MyPageTopCell> create();

    const std::shared_ptr<kit::Button>& edit_button() const { return edit_button_; }
    const std::shared_ptr<kit::Label>& edit_label() const { return edit_label_; }

private:
    MyPageTopCell() = default;

    std::shared_ptr<kit::Button> edit_button_;
    std::shared_ptr<kit::Label> edit_label_;
};
