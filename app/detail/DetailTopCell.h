#pragma once
// What the top rows of the detail tables share (IconTopcell, the stamp's top cell): the counts,
// the like, like-count, share, report, comment and main-action buttons and the overlay over a
// private or examined item. Outlet holders; the screens fill them. 200 points high. The buttons
// carry tags from 201 (like) to 206 (the main action), by which a person at the shell finds them.
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
class View;
}  // namespace kit

class DetailTopCell : public kit::TableViewCell {
public:
    enum ButtonTag { kLikeTag = 201, kLikeCountTag, kCommentTag, kShareTag, kReportTag, kMainActionTag };

    const std::shared_ptr<kit::Label>& dl_count() const { return dl_count_; }
    const std::shared_ptr<kit::Label>& foot_count() const { return foot_count_; }
    const std::shared_ptr<kit::Button>& like_count_button() const { return like_count_button_; }
    const std::shared_ptr<kit::Button>& ok_button() const { return ok_button_; }
    const std::shared_ptr<kit::Button>& like_button_() const { return like_button_field_; }
    const std::shared_ptr<kit::Button>& share_button() const { return share_button_; }
    const std::shared_ptr<kit::View>& not_open_view() const { return not_open_view_; }
    const std::shared_ptr<kit::Label>& not_open_label() const { return not_open_label_; }
    const std::shared_ptr<kit::Button>& comment_button() const { return comment_button_; }
    const std::shared_ptr<kit::Button>& report_button() const { return report_button_; }

protected:
    explicit DetailTopCell(std::string reuseIdentifier);
    // Lays the shared outlets out; the item's picture and name go at (10, 10, 114, 114) and above
    // (134, 10) and are added first by the kind, under the overlay.
    void build(const std::string& mainActionTitle);

private:
    std::shared_ptr<kit::Label> dl_count_;
    std::shared_ptr<kit::Label> foot_count_;
    std::shared_ptr<kit::Button> like_count_button_;
    std::shared_ptr<kit::Button> ok_button_;
    std::shared_ptr<kit::Button> like_button_field_;
    std::shared_ptr<kit::Button> share_button_;
    std::shared_ptr<kit::View> not_open_view_;
    std::shared_ptr<kit::Label> not_open_label_;
    std::shared_ptr<kit::Button> comment_button_;
    std::shared_ptr<kit::Button> report_button_;
};
