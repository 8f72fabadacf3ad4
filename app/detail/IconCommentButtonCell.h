#pragma once
// The last row of a detail table's comments section: the button that opens the comment list with
// its input box, and a label. Outlet holder; the screens set the button's action and state.
// Taken under "LastCell", 50 points high.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

class IconCommentButtonCell final : public kit::TableViewCell {
public:
    explicit IconCommentButtonCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    static std::shared_ptr<IconCommentButtonCell> create(std::string reuseIdentifier = "LastCell");

    const std::shared_ptr<kit::Button>& comment_button() const { return comment_button_; }
    const std::shared_ptr<kit::Label>& comment_label() const { return comment_label_; }

private:
    std::shared_ptr<kit::Button> comment_button_;
    std::shared_ptr<kit::Label> comment_label_;
};
