/*
 * Builds the "<<" and ">>" control and switches it: each button disabled on its own while a reply
 * is awaited, and the whole control held or released around a pending reveal, with on_hold told
 * after.
 */
#include "lists/GridPaging.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"

void GridPaging::makePageButtons(kit::NavigationItem& item) {
    PageMoveSeg_ = kit::SegmentedControl::create({"<<", ">>"});
    PageMoveSeg_->setSegmentedControlStyle(kit::SegmentedControlStyle::Bar);
    PageMoveSeg_->setMomentary(true);
    PageMoveSeg_->setFrame(kit::Rect(0, 0, 90, 30));
    // Both buttons start disabled, so no page move can go out before showPageButtons enables them
    // from the grid.
    disablePageButtons();
    item.setRightBarButtonItem(kit::BarButtonItem::withCustomView(PageMoveSeg_));
}

void GridPaging::disablePageButtons() {
    if (!PageMoveSeg_) return;
    PageMoveSeg_->setEnabled(false, kPrevious);
    PageMoveSeg_->setEnabled(false, kNext);
}

void GridPaging::cancelReveal() {
    // Releases only when reveal_.cancel() reports a reveal it stopped, so a cancel with none
    // pending leaves the control as it is.
    if (reveal_.cancel()) hold(false);
}

void GridPaging::hold(bool held) {
    // Without an index this switches the control as a whole, so buttons disabled one by one stay
    // disabled after a release.
    if (PageMoveSeg_) PageMoveSeg_->setEnabled(!held);
    if (on_hold) on_hold(held);
}
