#pragma once
// What the comment list answers when a button of a comment row is tapped; the rows send these to
// it, held weakly, on touch-up-inside. The sender's tag tells which comment: its row for the
// picture, name, reply and translate buttons, its comment id for the delete button, the answered
// user's id for the reply-target button.
namespace kit {
class Button;
}

class CommentRowTarget {
public:
    virtual ~CommentRowTarget() = default;
    virtual void Push_IconImage(kit::Button& sender) = 0;
    virtual void Push_NameButton(kit::Button& sender) = 0;
    virtual void Push_RepNameButton(kit::Button& sender) = 0;
    virtual void Push_RepButton(kit::Button& sender) = 0;
    virtual void Push_Comment_Delete(kit::Button& sender) = 0;
    virtual void Push_CommentTranslateButton(kit::Button& sender) = 0;
};
