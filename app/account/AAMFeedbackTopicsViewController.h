/*
 * Declares the topic list as its own table data source and delegate; create makes each instance in
 * a shared_ptr. The form sets the chosen index before showing the list and is held only weakly.
 */
#pragma once
// The inquiry mail's topic list: the form's topics, the chosen one checked; a tap chooses and
// tells the form, and the list stays open.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "ui/TableView.h"

class AAMFeedbackViewController;

class AAMFeedbackTopicsViewController final : public UVBaseViewController,
                                              public kit::TableViewDataSource,
                                              public kit::TableViewDelegate {
public:
    static std::shared_ptr<AAMFeedbackTopicsViewController> create() {
        return std::make_shared<AAMFeedbackTopicsViewController>();
    }

    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index) { _selectedIndex = index; }
    void setDelegate(std::weak_ptr<AAMFeedbackViewController> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                       kit::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView, kit::IndexPath indexPath) override;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

private:
    void _updateCellselection();

    std::shared_ptr<kit::TableView> tableView_;
    // Row index of the chosen topic; it is 0 until setSelectedIndex or a tap changes it, and it is
    // never checked against the topic count.
    int _selectedIndex = 0;
    // Weak, so a list left on the navigation stack doesn't keep the form alive; every use locks it
    // first.
    std::weak_ptr<AAMFeedbackViewController> delegate_;
};
