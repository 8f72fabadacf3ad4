#pragma once
// What the home screen answers when a button of one of its rows is tapped: the tapped button is the
// sender. The rows wire their buttons to the screen weakly, on touch-up-inside; the screen reads
// from the sender what the row put there:
//   ToSetPage / ToWPSetPage / ToSTSetPage: an item slot; tag = the item's `array_index`, `id_array`
//     of the IconButton / WPButton / STButton = the row's id list.
//   Push_HomeImage: a home-screen image slot; tag = the record's `wp_id` (the user whose home
//     screen it is), `id_array` of the WPButton = the row's id list.
//   ToUserPage: a user slot; tag = `user_id`.
//   ToAppStore: a promoted-app slot; the CPI_IconButton carries the app's store fields.
//   ToSpecialPage / ToWPSpecialPage / ToSTSpecialPage: a banner of the icons, wallpapers or stamps
//     page; tag = the banner's `index` in the page record.
//   ClickCellButton_...: a row's all button; tag = the Tag the row was filled with (16 for the
//     users row).
// The item actions share their names with GridItemTarget's, so one override in the screen answers
// both. A screen overrides the actions it handles.
namespace kit {
class Button;
}

class CPI_IconButton;

class HomeRowTarget {
public:
    using Action = void (HomeRowTarget::*)(kit::Button&);

    virtual ~HomeRowTarget() = default;

    virtual void ToSetPage(kit::Button& /*sender*/) {}
    virtual void ToWPSetPage(kit::Button& /*sender*/) {}
    virtual void ToSTSetPage(kit::Button& /*sender*/) {}
    virtual void Push_HomeImage(kit::Button& /*sender*/) {}
    virtual void ToUserPage(kit::Button& /*sender*/) {}
    virtual void ToAppStore(CPI_IconButton& /*sender*/) {}

    virtual void ToSpecialPage(kit::Button& /*sender*/) {}
    virtual void ToWPSpecialPage(kit::Button& /*sender*/) {}
    virtual void ToSTSpecialPage(kit::Button& /*sender*/) {}

    virtual void ClickCellButton_NewIconList(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_DLRanking(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_Attention(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_CPIList(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_UserRankIcon(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_WP_NewIconList(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_WP_DLRanking(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_WP_Attention(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_ST_NewIconList(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_ST_DLRanking(kit::Button& /*sender*/) {}
    virtual void ClickCellButton_ST_Attention(kit::Button& /*sender*/) {}
};
