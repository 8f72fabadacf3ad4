#pragma once
// A button on a navigation bar or toolbar: a title or an image in a style, a system item (whose
// title is the platform's word for it), or a custom view (which then handles touches itself). It
// has one target and action, called with the item as the sender (or with nothing); the driver's
// press() calls it when the item is enabled and has no custom view.
#include <memory>
#include <optional>
#include <string>

#include "ui/BarItem.h"
#include "ui/TargetAction.h"
#include "ui/View.h"

namespace kit {

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem {
    Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Refresh, Action, Camera, Trash,
};

class BarButtonItem : public BarItem {
public:
    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> create(std::string title,
                                                 BarButtonItemStyle style = BarButtonItemStyle::Plain);
    template <class T, class A>
    static std::shared_ptr<BarButtonItem> create(std::string title, BarButtonItemStyle style,
                                                 const std::shared_ptr<T>& target, A action) {
        auto item = create(std::move(title), style);
        item->setTarget(target, action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<const Image> image,
                                                    BarButtonItemStyle style = BarButtonItemStyle::Plain);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item);
    template <class T, class A>
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem systemItem,
                                                         const std::shared_ptr<T>& target, A action) {
        auto item = withSystemItem(systemItem);
        item->setTarget(target, action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    std::optional<BarButtonSystemItem> systemItem() const { return systemItem_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }

    // Replaces the target and action.
    template <class T, class A>
    void setTarget(const std::shared_ptr<T>& target, A action) {
        actions_ = {};
        actions_.add(target, action, kPressed);
    }
    bool press();  // false when disabled, a custom view, or without an action

    void describe(Dict& out) const override;  // adds "style" for bordered and done items

private:
    static constexpr std::uint32_t kPressed = 1;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    std::optional<BarButtonSystemItem> systemItem_;
    std::shared_ptr<View> customView_;
    double width_ = 0;
    std::optional<Color> tintColor_;
    TargetActionList actions_;
};

}  // namespace kit
