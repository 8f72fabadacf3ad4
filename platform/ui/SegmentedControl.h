#pragma once
// A row of titled segments, at most one selected (-1: none). Setting the selection in code sends
// nothing. The driver's select() is a person's tap: on an enabled segment of an enabled control
// it selects the segment and sends ValueChanged; a momentary control then clears the selection
// again (the action still sees the tapped index). Tapping the selected segment of a
// non-momentary control changes nothing and sends nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace kit {

enum class SegmentedControlStyle { Plain, Bordered, Bar, Bezeled };

class SegmentedControl : public Control {
public:
    explicit SegmentedControl(std::vector<std::string> items = {});
    static std::shared_ptr<SegmentedControl> create(std::vector<std::string> items = {});

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    std::string titleForSegmentAtIndex(int index) const;  // "" out of range
    void setTitle(std::string title, int index);
    void insertSegmentWithTitle(std::string title, int index, bool animated = false);  // index clamped
    void removeAllSegments();

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);  // out of range: none
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    SegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(SegmentedControlStyle style) { style_ = style; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }

    using Control::setEnabled;
    void setEnabled(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;  // false out of range

    bool select(int index);  // the driver's tap; false when nothing happened

    void describe(Dict& out) const override;  // "items", "selected"

private:
    struct Segment {
        std::string title;
        bool enabled = true;
    };
    bool isValid(int index) const { return index >= 0 && index < numberOfSegments(); }

    std::vector<Segment> segments_;
    int selected_ = -1;
    bool momentary_ = false;
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
    std::optional<Color> tintColor_;
};

}  // namespace kit
