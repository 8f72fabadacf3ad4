#pragma once
// What the two user pages (another user's and the own) answer when a control of one of their cells
// is tapped. The cell fills (UserPageCellFill.h) wire the controls to the page, held weakly, for
// touch-up-inside; the control is the sender and its tag tells which slot or capture. A page
// overrides the actions its cells send.
namespace kit {
class Button;
}

class UserPageTarget {
public:
    virtual ~UserPageTarget() = default;
    // Profile header.
    virtual void Push_FollowListButton(kit::Button& /*sender*/) {}
    virtual void Push_FollowerListButton(kit::Button& /*sender*/) {}
    virtual void Push_LikeListButton(kit::Button& /*sender*/) {}
    virtual void Push_FollowButton(kit::Button& /*sender*/) {}  // another user's page
    virtual void Push_Edit_Button(kit::Button& /*sender*/) {}   // the own page
    // Web-address row.
    virtual void Push_URLButton() {}
    // Captures: the slot (tag 0 to 2), or the heart (tag = the capture's id).
    virtual void Push_HomeImage(kit::Button& /*sender*/) {}
    virtual void Push_HomeImageLikeButton(kit::Button& /*sender*/) {}
    // Posted-items rows: a slot (tag 0 to 2) or the row's more button.
    virtual void Push_IconImage(kit::Button& /*sender*/) {}
    virtual void Push_WPImage(kit::Button& /*sender*/) {}
    virtual void Push_STImage(kit::Button& /*sender*/) {}
    virtual void Push_IconMoreButton(kit::Button& /*sender*/) {}
    virtual void Push_WPMoreButton(kit::Button& /*sender*/) {}
    virtual void Push_STMoreButton(kit::Button& /*sender*/) {}
};
