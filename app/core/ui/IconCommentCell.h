#pragma once
// The detail screens' comment row: number, text, the author's name as a button, the date, a
// delete button and a separator line, which the screen fills. Reused under "TopCommentCell".
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

class IconCommentCell final : public kit::TableViewCell {
public:
    explicit IconCommentCell(std::string reuseIdentifier)
        : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    static std::shared_ptr<IconCommentCell> create(std::string reuseIdentifier = "TopCommentCell");

    const std::shared_ptr<kit::Label>& comment_number() const { return comment_number_; }
    const std::shared_ptr<kit::Label>& comment_text() const { return comment_text_; }
    const std::shared_ptr<kit::Button>& username() const { return username_; }
    const std::shared_ptr<kit::Label>& comment_date() const { return comment_date_; }
    const std::shared_ptr<kit::Button>& delete_button() const { return delete_button_; }
    const std::shared_ptr<kit::ImageView>& line() const { return line_; }

private:
    void build();
    std::shared_ptr<kit::Label> comment_number_;
    std::shared_ptr<kit::Label> comment_text_;
    std::shared_ptr<kit::Button> username_;
    std::shared_ptr<kit::Label> comment_date_;
    std::shared_ptr<kit::Button> delete_button_;
    std::shared_ptr<kit::ImageView> line_;
};
