#pragma once
// What the icon, wallpaper and stamp rows of the feed share (FeedPageCell, WP_FeedPageCell,
// ST_FeedPageCell): a speech balloon with the poster's name (a button) and the item's name, the
// poster's picture with the relative time under it, the item's thumbnail on the right, and a like
// and a comment button under the names, all in Helvetica-Bold. Every control sends its action to
// the screen that fills the row. The like count is not shown.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/TableViewCell.h"

class ImageStore;

namespace kit {
class Button;
class Label;
}  // namespace kit

class CommunityRowTarget;
class FeedPageUserIconButton;
class UVContentRecord;

class FeedRowCell : public kit::TableViewCell {
public:
    void setIconTitle(const std::string& title);
    void setDLcount(const std::string& count);  // the comment button's title
    void setLikecount(const std::string& count);
    void setTime(const std::string& time);

    const std::shared_ptr<kit::Label>& icon_name_label() const { return icon_name_label_; }
    const std::shared_ptr<kit::Label>& time_label() const { return time_label_; }
    const std::shared_ptr<kit::Button>& user_name_button() const { return user_name_button_; }
    const std::shared_ptr<FeedPageUserIconButton>& userButtonView() const { return userButtonView_; }
    const std::shared_ptr<kit::Button>& like_button() const { return like_button_; }
    const std::shared_ptr<kit::Button>& comment_button() const { return comment_button_; }

protected:
    struct Layout {
        kit::Rect balloon;
        kit::Rect nameButton;
        kit::Rect nameLabel;
        int nameLines;
        double buttonsY;
    };
    using Action = void (CommunityRowTarget::*)(kit::Button&);

    FeedRowCell(std::string reuseIdentifier, const Layout& layout);
    // The thumbnail goes between the time label and the poster's picture.
    void build(const std::shared_ptr<kit::View>& thumbnail);
    // Wires the like, comment and name buttons for the item `itemID` of `record`.
    void fillButtons(const UVContentRecord& record, std::int64_t itemID, const std::shared_ptr<CommunityRowTarget>& mainView,
                     Action like, Action comment);

private:
    Layout layout_;
    std::shared_ptr<kit::Label> icon_name_label_;
    std::shared_ptr<kit::Label> time_label_;
    std::shared_ptr<kit::Button> user_name_button_;
    std::shared_ptr<FeedPageUserIconButton> userButtonView_;
    std::shared_ptr<kit::Button> like_button_;
    std::shared_ptr<kit::Button> comment_button_;
};
