#pragma once
// What a screen answers when an item of a grid row is tapped: the item's button is the sender and
// its tag tells which item (its position in the screen's list, or the id the row was given). The
// item views wire their buttons to the screen weakly, on touch-up-inside; a screen overrides the
// actions of the kinds it lists.
namespace kit {
class Button;
}

class GridItemTarget {
public:
    virtual ~GridItemTarget() = default;
    virtual void ToSetPage(kit::Button& /*sender*/) {}    // an icon, or an installed app
    virtual void ToWPSetPage(kit::Button& /*sender*/) {}  // a wallpaper
    virtual void ToSTSetPage(kit::Button& /*sender*/) {}  // a stamp
};
