#pragma once
// What the two comment rows share (CommentPageCell for another user's comment, MyCommentCell for
// the user's own): the text label, the time label, the commenter's picture and the reply-target
// button, built in code, and how a row is filled. The list makes a new row for every comment row
// it shows and fills it once, with the comment, the screen's picture store, the screen (which
// receives every button's action, held weakly) and the row.
//
// Filling: the picture; the text in Helvetica-Bold 11, the label as tall as the text measured
// within 180 points of width (word wrap); the time label the comment's date as the screen made it;
// then the class's own buttons. A reply first shows the reply-target button, "To:" and the
// answered user's name (its tag that user's id, its action Push_RepNameButton), and moves the
// text 8 points down.
#include <cstdint>
#include <memory>
#include <string>

#include "core/UVText.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

class ImageStore;

namespace kit {
class Button;
}

class CommentPageIconButtonView;
class CommentRowTarget;
class UVComment;

class CommentRowCell : public kit::TableViewCell {
public:
    static constexpr double kReplyShift = 8;

    void setUserIcon(const std::shared_ptr<UVComment>& comment, const std::shared_ptr<ImageStore>& mainImageStore,
                     const std::shared_ptr<CommentRowTarget>& mainView, int row);
    void setRepComment(const std::shared_ptr<UVComment>& comment, const std::shared_ptr<ImageStore>& mainImageStore,
                       const std::shared_ptr<CommentRowTarget>& mainView, int row, const UVText& repName,
                       std::int64_t repUserId);

    const std::shared_ptr<kit::Label>& comment_label() const { return comment_label_; }
    const std::shared_ptr<kit::Label>& time_label() const { return time_label_; }
    const std::shared_ptr<CommentPageIconButtonView>& iconButtonView() const { return iconButtonView_; }
    const std::shared_ptr<kit::Button>& rep_name() const { return rep_name_; }

protected:
    explicit CommentRowCell(std::string reuseIdentifier);

    // The subviews, each added to the content view as it is made.
    void addCommentLabel(kit::Rect frame);
    void addTimeLabel(kit::Rect frame, kit::TextAlignment alignment);
    void addIconButtonView(kit::Rect frame);
    void addRepName(kit::Rect frame);
    // A custom button with a background image, added to the content view.
    std::shared_ptr<kit::Button> addImageButton(kit::Rect frame, const char* image, const char* accessibilityLabel);

    // The class's own part of a fill: its name, delete, reply and translate buttons.
    virtual void fillButtons(const UVComment& comment, const std::shared_ptr<CommentRowTarget>& mainView,
                             int row) = 0;
    // `button` sends `action` to the screen, in place of what it sent before.
    static void wire(kit::Button& button, const std::shared_ptr<CommentRowTarget>& mainView,
                     void (CommentRowTarget::*action)(kit::Button&));

private:
    std::shared_ptr<kit::Label> comment_label_;
    std::shared_ptr<kit::Label> time_label_;
    std::shared_ptr<CommentPageIconButtonView> iconButtonView_;
    std::shared_ptr<kit::Button> rep_name_;
};

// Another user's comment: the name button (65, 5, 140, 21), the text at (65, 30), the time on the
// right (220, 5, 100, 21), the picture on the left (5, 5), the reply button (243, 30, 71, 30),
// the reply target (65, 20, 140, 21) and the translate button (13, 60, 34, 35).
class CommentPageCell final : public CommentRowCell {
public:
    static std::shared_ptr<CommentPageCell> initWithStyle(std::string reuseIdentifier);

    const std::shared_ptr<kit::Button>& name_label() const { return name_label_; }
    const std::shared_ptr<kit::Button>& res_btn() const { return res_btn_; }
    const std::shared_ptr<kit::Button>& translate_btn() const { return translate_btn_; }

    explicit CommentPageCell(std::string reuseIdentifier) : CommentRowCell(std::move(reuseIdentifier)) {}

private:
    void build();
    void fillButtons(const UVComment& comment, const std::shared_ptr<CommentRowTarget>& mainView, int row) override;

    std::shared_ptr<kit::Button> name_label_;
    std::shared_ptr<kit::Button> res_btn_;
    std::shared_ptr<kit::Button> translate_btn_;
};

// The user's own comment: the delete button (275, 60, 32, 32), the text at (70, 34), the time on
// the left (70, 5, 100, 21), the picture on the right (265, 5) and the reply target (70, 20, 140,
// 21); no name, reply or translate button.
class MyCommentCell final : public CommentRowCell {
public:
    static std::shared_ptr<MyCommentCell> initWithStyle(std::string reuseIdentifier);

    const std::shared_ptr<kit::Button>& trash_btn() const { return trash_btn_; }

    explicit MyCommentCell(std::string reuseIdentifier) : CommentRowCell(std::move(reuseIdentifier)) {}

private:
    void build();
    void fillButtons(const UVComment& comment, const std::shared_ptr<CommentRowTarget>& mainView, int row) override;

    std::shared_ptr<kit::Button> trash_btn_;
};
