#pragma once
// A tab bar: items and the selected one. Selecting in code tells no one; the driver's select()
// is a person's tap: on an enabled item it selects the item and tells the delegate (weak).
#include <memory>
#include <vector>

#include "ui/TabBarItem.h"
#include "ui/View.h"

namespace kit {

class TabBar;

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    virtual void tabBarDidSelectItem(TabBar& /*bar*/, TabBarItem& /*item*/) {}
};

class TabBar : public View {
public:
    explicit TabBar(Rect frame = Rect(0, 0, 320, 49)) : View(frame) {}
    static std::shared_ptr<TabBar> create(Rect frame = Rect(0, 0, 320, 49)) { return std::make_shared<TabBar>(frame); }

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return selected_; }
    void setSelectedItem(std::shared_ptr<TabBarItem> item);  // nothing, or one of the items
    int selectedIndex() const;  // -1 when none
    std::shared_ptr<TabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarDelegate> delegate) { delegate_ = std::move(delegate); }

    bool select(int index);  // the driver's tap; false for a disabled or missing item

    void describe(Dict& out) const override;  // "items", "selected"

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::shared_ptr<TabBarItem> selected_;
    std::weak_ptr<TabBarDelegate> delegate_;
};

}  // namespace kit
