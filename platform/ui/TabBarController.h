#pragma once
// A tab bar controller: a row of child controllers (usually navigation controllers), one selected
// and on screen above the tab bar (49 high at the bottom of its view). The tab bar shows the
// children's tab bar items and has the controller as its delegate. A person's selection
// (selectTabByUser, or a tap on the tab bar) asks the delegate first and tells it after; a refused
// one leaves the selection as it was. Selecting in code asks nothing. Selecting the
// selected tab again by hand pops a navigation controller there to its root. Switching tabs sends
// the appearance callbacks (without animation) while the tab bar controller is on screen. Views a
// screen adds to view() after the tab bar lie above it (the raised centre button). While the
// selected navigation controller's top hides the bottom bar, the tab bar is taken off the view
// and the selected child gets the whole height.
#include <memory>
#include <vector>

#include "ui/TabBar.h"
#include "ui/ViewController.h"

namespace kit {

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelectViewController(TabBarController& /*tabs*/,
                                                            ViewController& /*controller*/) {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController& /*tabs*/, ViewController& /*controller*/) {}
};

inline constexpr double kTabBarHeight = 49;

class TabBarController : public ViewController, public TabBarDelegate {
public:
    TabBarController();
    static std::shared_ptr<TabBarController> create() { return std::make_shared<TabBarController>(); }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
    // Keeps the selected index when it is still in range, else selects the first.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    int selectedIndex() const { return selected_; }  // -1 without children
    void setSelectedIndex(int index);                // out of range: nothing
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // A person taps the tab at `index`: nothing when it is out of range or its item is disabled,
    // or when the delegate refuses; true when the tab was selected.
    bool selectTabByUser(int index);

    std::shared_ptr<TabBar> tabBar() const { return tabBar_; }

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> childViewControllers() const override { return children_; }
    std::shared_ptr<ViewController> visibleChild() const override { return selectedViewController(); }
    void tabBarDidSelectItem(TabBar& bar, TabBarItem& item) override;

private:
    bool userSelected(int index);
    void show(const std::shared_ptr<ViewController>& from, int index);  // `from` was selected
    void layout();

    std::vector<std::shared_ptr<ViewController>> children_;
    int selected_ = -1;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace kit
