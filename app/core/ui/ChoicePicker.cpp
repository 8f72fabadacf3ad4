#include "core/ui/ChoicePicker.h"

#include "core/Localized.h"
#include "ui/Animation.h"

std::shared_ptr<ChoicePicker> ChoicePicker::create(kit::View& host, double lift) {
    auto choice = std::make_shared<ChoicePicker>(lift);
    choice->panel_ = kit::View::create(kit::Rect(0, host.bounds().height(), 320, kPanelHeight));
    choice->okButton_ = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(250, 7, 60, 30));
    choice->okButton_->setTitle(localized("OK"));
    choice->panel_->addSubview(choice->okButton_);
    choice->picker_ = kit::PickerView::create(kit::Rect(0, 44, 320, 216));
    choice->picker_->setShowsSelectionIndicator(true);
    choice->picker_->setDataSource(choice->weakSelf<kit::PickerViewDataSource>());
    choice->picker_->setDelegate(choice->weakSelf<kit::PickerViewDelegate>());
    choice->panel_->addSubview(choice->picker_);
    host.addSubview(choice->panel_);
    return choice;
}

void ChoicePicker::setRows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    picker_->reloadAllComponents();
}

void ChoicePicker::raise() {
    if (up_) return;
    up_ = true;
    move(-(panel_->frame().height() + lift_));
}

void ChoicePicker::lower() {
    if (!up_) return;
    up_ = false;
    move(panel_->frame().height() + lift_);
}

void ChoicePicker::move(double by) {
    const auto panel = panel_;
    kit::animate(kit::kDefaultAnimationDuration, [panel, by] {
        kit::Rect frame = panel->frame();
        frame.origin.y += by;
        panel->setFrame(frame);
    });
}

int ChoicePicker::numberOfComponentsInPickerView(kit::PickerView& /*picker*/) { return 1; }

int ChoicePicker::pickerViewNumberOfRowsInComponent(kit::PickerView& /*picker*/, int /*component*/) {
    return static_cast<int>(rows_.size());
}

std::string ChoicePicker::pickerViewTitleForRow(kit::PickerView& /*picker*/, int row, int /*component*/) {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : "";
}
