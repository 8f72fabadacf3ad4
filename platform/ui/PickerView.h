#pragma once
// A picker: spinning wheels (components) of rows. Counts come from the data source and titles
// from the delegate (both weak), asked when needed, so reloadAllComponents() only has to bring
// each selection back within its component. Selecting in code tells no one; the driver's pick()
// is a person spinning a wheel: it selects the row and tells the delegate. A component's selected
// row is 0 by default and -1 when it has no rows.
#include <memory>
#include <string>
#include <vector>

#include "ui/View.h"

namespace kit {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual int pickerViewNumberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRow(PickerView& /*picker*/, int /*row*/, int /*component*/) { return {}; }
    virtual void pickerViewDidSelectRow(PickerView& /*picker*/, int /*row*/, int /*component*/) {}
};

class PickerView : public View {
public:
    // The wheels' dark chrome is the picker's background: it hides what lies under it.
    explicit PickerView(Rect frame = Rect(0, 0, 320, 216)) : View(frame) {
        setBackgroundColor(Color::rgb255(40, 42, 54));
    }
    static std::shared_ptr<PickerView> create(Rect frame = Rect(0, 0, 320, 216)) {
        return std::make_shared<PickerView>(frame);
    }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> source) { dataSource_ = std::move(source); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    std::string titleForRow(int row, int component) const;
    void selectRow(int row, int component, bool animated = false);  // clamped to the rows
    int selectedRowInComponent(int component) const;
    void reloadAllComponents();

    bool pick(int row, int component);  // the driver's spin; false for a missing row

    void describe(Dict& out) const override;  // "rows" (the first component's titles), "selected"

private:
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<int> selected_;  // by component; missing ones are row 0
};

}  // namespace kit
