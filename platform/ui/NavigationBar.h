#pragma once
// A navigation bar: a stack of navigation items of which it shows the top one, in a bar style,
// tint and background image. The top item's title view and the custom views of its left and right
// items are the bar's subviews (title view centred, left view at the left edge, right view at the
// right edge), kept in step as the stack or the item changes. A back button shows when an item
// lies under the top one, unless the top item hides it or has a left item; it bears the title of
// the lower item's back item, else the lower item's title, else "Back". The title (or title view)
// fits between the items: the back button's title gives way first (to "Back", then to the arrow
// alone), then the title is narrowed to the room left (a text title cut with "…"). A title view is
// as wide as it asks (a label: its text), at most the width it came with or its owner last gave it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/BarStyle.h"
#include "ui/Image.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

namespace kit {

class NavigationBar : public View {
public:
    explicit NavigationBar(Rect frame = Rect(0, 0, 320, 44)) : View(frame) {}
    static std::shared_ptr<NavigationBar> create(Rect frame = Rect(0, 0, 320, 44)) {
        return std::make_shared<NavigationBar>(frame);
    }

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
    const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    void pushItem(std::shared_ptr<NavigationItem> item, bool animated = false);
    std::shared_ptr<NavigationItem> popItem(bool animated = false);  // nothing when empty
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;  // the one under the top
    std::optional<std::string> backButtonTitle() const;  // nothing when no back button shows

    // The top item's row as it shows: the room its left item or back button takes from the left
    // edge, the room its right item takes from the right edge, what the back button says (when one
    // shows), and where the title or title view goes.
    struct Row {
        double left = 0;
        double right = 0;
        std::optional<std::string> back;
        Rect title;
    };
    Row row() const;

    void layoutSubviews() override;
    // "title", "shown" (what shows of a title cut short), "left", "right", "back" (what the back
    // button says, "\u2039" for the arrow alone).
    void describe(Dict& out) const override;

private:
    void follow(const std::shared_ptr<NavigationItem>& item);
    void showTopItem();
    // The size the title view asks for: its own, unless it still has the one the bar gave it.
    Size titleViewAsks(const View& view) const;

    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = false;
    std::optional<Color> tintColor_;
    std::shared_ptr<const Image> backgroundImage_;
    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::shared_ptr<View>> shown_;  // the subviews that come from the top item
    std::weak_ptr<View> titleView_;              // the top item's title view,
    Size titleViewSize_;                         // the size it asks for (it came with or was last given by its owner)
    Size titleViewGiven_;                        // and the size the bar gave it
};

}  // namespace kit
