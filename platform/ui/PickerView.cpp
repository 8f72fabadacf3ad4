/*
 * Answers counts and titles by asking the data source and delegate each time, raising negative
 * counts to 0, and stores only a selected row per component in selected_. selectedRowInComponent
 * bounds the stored row by the current row count, so a selection left over after the source
 * shrinks still reads as in range. reloadAllComponents writes those bounded values back. pick
 * selects first and then notifies the delegate.
 */
#include "ui/PickerView.h"

#include <algorithm>

namespace kit {

// Data source calls take a non-const picker, as on the platform; asking changes nothing.
int PickerView::numberOfComponents() const {
    auto source = dataSource();
    return source ? std::max(source->numberOfComponentsInPickerView(const_cast<PickerView&>(*this)), 0) : 0;
}

int PickerView::numberOfRowsInComponent(int component) const {
    auto source = dataSource();
    // A component outside 0 to numberOfComponents() - 1 reports no rows, which also keeps
    // selectRow and selectedRowInComponent away from negative indices.
    if (!source || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(source->pickerViewNumberOfRowsInComponent(const_cast<PickerView&>(*this), component), 0);
}

std::string PickerView::titleForRow(int row, int component) const {
    auto d = delegate();
    if (!d || row < 0 || row >= numberOfRowsInComponent(component)) return {};
    return d->pickerViewTitleForRow(const_cast<PickerView&>(*this), row, component);
}

void PickerView::selectRow(int row, int component, bool) {
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0) return;
    const auto index = static_cast<std::size_t>(component);
    // Components never set are filled with row 0: selecting in component 2 of an empty vector
    // gives {0, 0, row}.
    if (selected_.size() <= index) selected_.resize(index + 1, 0);
    // In a 5-row component, row -3 becomes 0 and row 99 becomes 4.
    selected_[index] = std::clamp(row, 0, rows - 1);
}

int PickerView::selectedRowInComponent(int component) const {
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0) return -1;
    const auto index = static_cast<std::size_t>(component);
    const int row = index < selected_.size() ? selected_[index] : 0;
    return std::min(row, rows - 1);
}

void PickerView::reloadAllComponents() {
    selected_.resize(static_cast<std::size_t>(numberOfComponents()), 0);
    for (std::size_t c = 0; c < selected_.size(); ++c)
        selected_[c] = std::max(selectedRowInComponent(static_cast<int>(c)), 0);
}

bool PickerView::pick(int row, int component) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
    selectRow(row, component);
    auto self = strongSelf<PickerView>();
    if (auto d = delegate()) d->pickerViewDidSelectRow(*this, row, component);
    return true;
}

void PickerView::describe(Dict& out) const {
    View::describe(out);
    if (numberOfComponents() == 0) return;
    Array rows;
    // Only component 0 is described; if component 0 has no rows, "rows" is empty and "selected" is
    // -1.
    for (int row = 0, count = numberOfRowsInComponent(0); row < count; ++row) rows.emplace_back(titleForRow(row, 0));
    out.set("rows", std::move(rows));
    out.set("selected", selectedRowInComponent(0));
}

}  // namespace kit
