#pragma once
// A toolbar: a row of bar button items in a bar style. The custom views of its items are its
// subviews, so the screen's walk and the driver find them.
#include <memory>
#include <optional>
#include <vector>

#include "ui/BarButtonItem.h"
#include "ui/BarStyle.h"
#include "ui/View.h"

namespace kit {

class Toolbar : public View {
public:
    explicit Toolbar(Rect frame = Rect(0, 0, 320, 44)) : View(frame) {}
    static std::shared_ptr<Toolbar> create(Rect frame = Rect(0, 0, 320, 44)) {
        return std::make_shared<Toolbar>(frame);
    }

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }

    void describe(Dict& out) const override;  // "items"

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    BarStyle barStyle_ = BarStyle::Default;
    bool translucent_ = false;
    std::optional<Color> tintColor_;
};

}  // namespace kit
