#pragma once
// The detail screens' row of an item's category, colour and up to three tags, each a button the
// screen fills and wires to the matching list. 73 points high; reused under "SecondCell".
#include <memory>
#include <string>
#include <vector>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

class IconCategoryCell final : public kit::TableViewCell {
public:
    explicit IconCategoryCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    static std::shared_ptr<IconCategoryCell> create(std::string reuseIdentifier = "SecondCell");

    const std::shared_ptr<kit::Button>& category_label_button_() const { return category_label_button_field_; }
    const std::shared_ptr<kit::Button>& color_label_button_() const { return color_label_button_field_; }
    const std::vector<std::shared_ptr<kit::Button>>& tag_label_buttons() const { return tag_label_buttons_; }
    const std::shared_ptr<kit::Label>& tag_label() const { return tag_label_; }

private:
    void build();
    std::shared_ptr<kit::Button> category_label_button_field_;
    std::shared_ptr<kit::Button> color_label_button_field_;
    std::vector<std::shared_ptr<kit::Button>> tag_label_buttons_;
    std::shared_ptr<kit::Label> tag_label_;
};
