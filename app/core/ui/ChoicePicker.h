#pragma once
// A one-column picker of texts on a panel with an "OK" button, parked hidden at the bottom edge of its
// host view and raised over it (animated) by the panel's height plus a lift, e.g. the tab bar's height,
// where the host runs under that bar; a host fitted above it has the panel at its bottom edge.
// The panel takes no row by itself: the screen reads `selectedRow` when its OK action runs. Raising
// a raised picker or lowering a lowered one does nothing. While it is up, a form (a scroll view) can
// scroll its last rows above the panel, as above a keyboard.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "ui/Button.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"

class ChoicePicker final : public kit::Object, public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 260;  // the OK bar over the picker

    static std::shared_ptr<ChoicePicker> create(kit::View& host, double lift);

    template <class T>
    void setOkAction(const std::shared_ptr<T>& target, void (T::*action)(kit::Button&)) {
        okButton_->addTarget(target, action, kit::ControlEventTouchUpInside);
    }

    const std::vector<std::string>& rows() const { return rows_; }
    void setRows(std::vector<std::string> rows);
    // The row under the selection indicator, or -1 when there are no rows.
    int selectedRow() const { return picker_->selectedRowInComponent(0); }

    // The scroll view whose bottom inset grows by what the raised panel covers of it.
    void setForm(std::weak_ptr<kit::ScrollView> form) { form_ = std::move(form); }

    bool isUp() const { return up_; }
    void raise();
    void lower();

    const std::shared_ptr<kit::View>& panel() const { return panel_; }
    const std::shared_ptr<kit::PickerView>& picker() const { return picker_; }

    int numberOfComponentsInPickerView(kit::PickerView& picker) override;
    int pickerViewNumberOfRowsInComponent(kit::PickerView& picker, int component) override;
    std::string pickerViewTitleForRow(kit::PickerView& picker, int row, int component) override;

    explicit ChoicePicker(double lift) : lift_(lift) {}

private:
    void moveTo(double y);
    void insetForm(double panelTop);


    double lift_;
    double parkedY_ = 0;  // where it waits: the host's bottom edge when it was made
    bool up_ = false;
    std::weak_ptr<kit::ScrollView> form_;
    kit::EdgeInsets formInset_;  // the form's own inset, put back when the panel is lowered
    std::vector<std::string> rows_;
    std::shared_ptr<kit::View> panel_;
    std::shared_ptr<kit::PickerView> picker_;
    std::shared_ptr<kit::Button> okButton_;
};
