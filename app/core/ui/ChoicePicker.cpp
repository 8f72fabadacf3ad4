/*
 * A one-column picker of string rows on a panel below its host, slid up by raise and down by
 * lower. create adds the panel, hidden, at the host's bottom edge and records that y as the parked
 * position. raise works out where the panel's bottom goes, grows the kept form's bottom inset by
 * what the panel covers, then animates; lower restores the saved inset and animates back, hiding
 * the panel when done.
 */
#include "core/ui/ChoicePicker.h"

#include <algorithm>

#include "core/Localized.h"
#include "ui/Animation.h"
#include "ui/Window.h"

std::shared_ptr<ChoicePicker> ChoicePicker::create(kit::View& host, double lift) {
    auto choice = std::make_shared<ChoicePicker>(lift);
    choice->panel_ = kit::View::create(kit::Rect(0, host.bounds().height(), 320, kPanelHeight));
    choice->panel_->setHidden(true);
    choice->parkedY_ = host.bounds().height();
    choice->okButton_ = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(250, 7, 60, 30));
    choice->okButton_->setTitle(localized("OK"));
    choice->panel_->addSubview(choice->okButton_);
    // The picker sits under a 44-point row that holds the OK button.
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

// Raised, its bottom lies at the host's bottom edge or, where a bar of the lift's height covers
// the screen's bottom, just above that bar: whole on the screen however the host was fitted.
void ChoicePicker::raise() {
    if (up_) return;
    up_ = true;
    double bottom = parkedY_ - lift_;
    const auto host = panel_->superview();
    if (const auto window = host ? host->window() : nullptr) {
        const double hostBottom = host->convertRectToWindow(host->bounds()).maxY();
        const double shownBottom = std::min(hostBottom, window->bounds().height() - lift_);
        // Example: a host 460 high whose bottom lies at window y 480 in a 480-point window, lift
        // 49: shownBottom is 431, so the panel's bottom is 460 − 49 = 411 in the host.
        bottom = host->bounds().height() - (hostBottom - shownBottom);
    }
    panel_->setHidden(false);
    const double top = bottom - panel_->frame().height();
    // The inset is set before the move, so it uses the panel's final top, not an animated one.
    insetForm(top);
    moveTo(top);
}

void ChoicePicker::insetForm(double panelTop) {
    const auto form = form_.lock();
    const auto host = panel_->superview();
    if (!form || !host) return;
    const double covered = form->convertRectToWindow(form->bounds()).maxY() -
                           host->convertRectToWindow(kit::Rect(0, panelTop, 1, 1)).y();
    // Saved on each raise; raise and lower alternate through up_, so lower restores the inset from
    // before this raise.
    formInset_ = form->contentInset();
    kit::EdgeInsets inset = formInset_;
    inset.bottom += std::max(0.0, covered);
    form->setContentInset(inset);
}

void ChoicePicker::lower() {
    if (!up_) return;
    up_ = false;
    if (const auto form = form_.lock()) form->setContentInset(formInset_);
    const auto host = panel_->superview();
    // Parks at the larger of the first parked y and the host's current height, so a host that has
    // grown still keeps the panel below its bottom.
    moveTo(std::max(parkedY_, host ? host->bounds().height() : parkedY_));
}

// Parked, the panel is hidden as well as below the screen; it shows again only when raised.
void ChoicePicker::moveTo(double y) {
    const auto panel = panel_;
    kit::animate(
        kit::kDefaultAnimationDuration,
        [panel, y] {
            kit::Rect frame = panel->frame();
            frame.origin.y = y;
            panel->setFrame(frame);
        },
        [self = weakSelf<ChoicePicker>(), panel](bool) {
            const auto picker = self.lock();
            // Hides only if still lowered: a raise during the lowering animation keeps the panel
            // shown.
            if (picker && !picker->up_) panel->setHidden(true);
        });
}

int ChoicePicker::numberOfComponentsInPickerView(kit::PickerView& /*picker*/) { return 1; }

int ChoicePicker::pickerViewNumberOfRowsInComponent(kit::PickerView& /*picker*/, int /*component*/) {
    return static_cast<int>(rows_.size());
}

std::string ChoicePicker::pickerViewTitleForRow(kit::PickerView& /*picker*/, int row, int /*component*/) {
    // A row out of range gets an empty title.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : "";
}
