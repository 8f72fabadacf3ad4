#pragma once
// A push switch row of the settings, reused under "SegmentedControllerCell": its title on the
// left, the switch on the right and a spare spinner beside it. The screen fills and wires them.
#include <memory>

#include "ui/TableViewCell.h"

namespace kit {
class ActivityIndicatorView;
class Switch;
}  // namespace kit

class SettingSegmentedCell final : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SegmentedControllerCell";

    static std::shared_ptr<SettingSegmentedCell> create();

    const std::shared_ptr<kit::Label>& cell_label_() const { return cell_label_ptr_; }
    void setCell_label_(std::shared_ptr<kit::Label> label) { cell_label_ptr_ = std::move(label); }
    const std::shared_ptr<kit::Switch>& cell_segmented_controller_() const { return switch_; }
    void setCell_segmented_controller_(std::shared_ptr<kit::Switch> control) { switch_ = std::move(control); }
    const std::shared_ptr<kit::ActivityIndicatorView>& cell_indicator_() const { return indicator_; }
    void setCell_indicator_(std::shared_ptr<kit::ActivityIndicatorView> indicator) { indicator_ = std::move(indicator); }

private:
    using TableViewCell::TableViewCell;

    std::shared_ptr<kit::Label> cell_label_ptr_;
    std::shared_ptr<kit::Switch> switch_;
    std::shared_ptr<kit::ActivityIndicatorView> indicator_;
};
