#pragma once
// The row under a full request page of a content grid, made from its layout when the table has
// none queued under "MORE_LOAD": one button, `view_more_button`, across the row. The grid adds its
// own action to the button; the row does nothing by itself.
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
}

class IconListViewMoreCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MORE_LOAD";

    static std::shared_ptr<IconListViewMoreCell> create();

    const std::shared_ptr<kit::Button>& view_more_button() const { return view_more_button_; }
    void setView_more_button(std::shared_ptr<kit::Button> button) { view_more_button_ = std::move(button); }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Button> view_more_button_;
};
