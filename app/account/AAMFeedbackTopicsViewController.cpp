/*
 * Shows the feedback form's topics as a grouped table and marks the chosen one. The form is held
 * weakly and read on every query, so the rows follow its topics list. A tap stores the index here,
 * restyles the visible cells, and then reports the index back to the form. The form owns the
 * chosen index and passes it in through setSelectedIndex before the push.
 */
#include "account/AAMFeedbackTopicsViewController.h"

#include "account/AAMFeedbackViewController.h"
#include "core/Localized.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

void AAMFeedbackTopicsViewController::loadView() {
    UVBaseViewController::loadView();
    tableView_ = kit::TableView::create(view()->bounds(), kit::TableViewStyle::Grouped);
    tableView_->setDataSource(weakSelf<kit::TableViewDataSource>());
    tableView_->setDelegate(weakSelf<kit::TableViewDelegate>());
    view()->addSubview(tableView_);
}

void AAMFeedbackTopicsViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("AAMFeedbackTopicsTitle"));
}

void AAMFeedbackTopicsViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    _updateCellselection();
}

int AAMFeedbackTopicsViewController::tableViewNumberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
    const auto form = delegate_.lock();
    // Once the form is gone, one row still remains, and its cell stays without text because the
    // row check below fails.
    return form ? static_cast<int>(form->topics().size()) : 1;
}

std::shared_ptr<kit::TableViewCell> AAMFeedbackTopicsViewController::tableViewCellForRowAtIndexPath(
    kit::TableView& /*tableView*/, kit::IndexPath indexPath) {
    auto cell = kit::TableViewCell::create(kit::TableViewCellStyle::Default, "");
    if (const auto form = delegate_.lock(); form && indexPath.row < static_cast<int>(form->topics().size()))
        cell->textLabel()->setText(localized(form->topics()[indexPath.row]));
    return cell;
}

void AAMFeedbackTopicsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& /*tableView*/,
                                                                       kit::IndexPath indexPath) {
    _selectedIndex = indexPath.row;
    _updateCellselection();
    if (auto form = delegate_.lock()) form->feedbackTopicsViewControllerDidSelectTopicAtIndex(indexPath.row);
}

void AAMFeedbackTopicsViewController::_updateCellselection() {
    const auto cells = tableView_->visibleCells();
    // The position within visibleCells is used as the row number.
    for (std::size_t row = 0; row < cells.size(); ++row) {
        const bool chosen = static_cast<int>(row) == _selectedIndex;
        cells[row]->textLabel()->setTextColor(chosen ? kit::Color::rgba(0.2, 0.4, 0.6) : kit::Color::rgba(0, 0, 0));
        cells[row]->setAccessoryType(chosen ? kit::TableViewCellAccessoryType::Checkmark
                                            : kit::TableViewCellAccessoryType::None);
        // The chosen row shows a checkmark rather than a lasting selection highlight, so its
        // selection is cleared with animation.
        if (chosen) tableView_->deselectRowAtIndexPath(kit::IndexPath{0, static_cast<int>(row)}, true);
    }
}
