#pragma once
// What the Feed and News tabs answer when a control of one of their rows is tapped. The rows wire
// their controls to the screen, held weakly, for touch-up-inside; the control is the sender and its
// tag carries the id acted on (an item id, or a user id for the user's picture and name). A screen
// overrides the actions its rows send.
namespace kit {
class Button;
}

class CommunityRowTarget {
public:
    virtual ~CommunityRowTarget() = default;
    virtual void Push_UserIcon(kit::Button& /*sender*/) {}
    virtual void Push_UserName(kit::Button& /*sender*/) {}
    virtual void Push_IconImage(kit::Button& /*sender*/) {}
    virtual void Push_WPImage(kit::Button& /*sender*/) {}
    virtual void Push_STImage(kit::Button& /*sender*/) {}
    virtual void Push_IconCommentButton(kit::Button& /*sender*/) {}
    virtual void Push_WPCommentButton(kit::Button& /*sender*/) {}
    virtual void Push_STCommentButton(kit::Button& /*sender*/) {}
    virtual void Push_IconLikeButton(kit::Button& /*sender*/) {}
    virtual void Push_WPLikeButton(kit::Button& /*sender*/) {}
    virtual void Push_STLikeButton(kit::Button& /*sender*/) {}
};
