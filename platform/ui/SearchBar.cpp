/*
 * A SearchBar owns a FieldBridge that acts as its text field's delegate and as the target of the
 * field's editing-changed and the cancel button's touch-up events, passing each on to the bar's
 * weak delegate. The constructor builds the subviews. placeSubviews adds or removes them to match
 * showsCancelButton and then lays them out; it runs after create, on a move to a superview, and
 * when the cancel button is shown or hidden.
 */
#include "ui/SearchBar.h"

#include <algorithm>

#include "ui/ViewPainters.h"

namespace kit {

// Turns what the field and the cancel button do into the bar's delegate calls.
class SearchBar::FieldBridge final : public Object, public TextFieldDelegate {
public:
    explicit FieldBridge(SearchBar& bar) : bar_(bar) {}

    bool textFieldShouldBeginEditing(TextField&) override {
        auto d = bar_.delegate();
        // With no delegate, editing may begin; otherwise the delegate decides.
        // textFieldShouldEndEditing follows the same rule.
        return !d || d->searchBarShouldBeginEditing(bar_);
    }
    void textFieldDidBeginEditing(TextField&) override {
        // The cancel button is usable only while the field is editing; the end-of-editing call
        // below disables it again.
        bar_.cancelButton_->setEnabled(true);
        if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        auto d = bar_.delegate();
        return !d || d->searchBarShouldEndEditing(bar_);
    }
    void textFieldDidEndEditing(TextField&) override {
        bar_.cancelButton_->setEnabled(false);
        if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
    }
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar_.delegate()) d->searchBarSearchButtonClicked(bar_);
        // Return reports the search button to the delegate and answers false to the field.
        return false;
    }
    void textChanged() {
        if (auto d = bar_.delegate()) d->searchBarTextDidChange(bar_, bar_.text());
    }
    void cancelPressed() {
        if (auto d = bar_.delegate()) d->searchBarCancelButtonClicked(bar_);
    }

private:
    SearchBar& bar_;  // owns this bridge
};

SearchBar::SearchBar(Rect frame)
    : View(frame),
      bridge_(std::make_shared<FieldBridge>(*this)),
      field_(TextField::create()),
      cancelButton_(Button::create(ButtonType::Custom)) {
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setDelegate(bridge_);
    field_->addTarget(bridge_, &FieldBridge::textChanged, ControlEventEditingChanged);
    cancelButton_->setTitle("Cancel");
    cancelButton_->setTitleColor(accentBlue());  // the bar draws no background of its own
    cancelButton_->addTarget(bridge_, &FieldBridge::cancelPressed, ControlEventTouchUpInside);
}

std::shared_ptr<SearchBar> SearchBar::create(Rect frame) {
    auto bar = std::make_shared<SearchBar>(frame);
    // Subviews are placed right after construction, so a bar from create is laid out before it has
    // a superview.
    bar->placeSubviews();
    return bar;
}

void SearchBar::setShowsCancelButton(bool shows, bool) {
    showsCancelButton_ = shows;
    placeSubviews();
}

void SearchBar::didMoveToSuperview() { placeSubviews(); }

void SearchBar::placeSubviews() {
    // The superview checks keep repeated calls from adding a subview twice; index 0 puts the field
    // beneath the cancel button.
    if (field_->superview().get() != this) insertSubview(field_, 0);
    if (showsCancelButton_ && cancelButton_->superview().get() != this) addSubview(cancelButton_);
    if (!showsCancelButton_ && cancelButton_->superview().get() == this) cancelButton_->removeFromSuperview();
    layoutSubviews();
}

void SearchBar::layoutSubviews() {
    const double width = frame().width();
    const double cancelWidth = showsCancelButton_ ? 65 : 0;
    // The field keeps 5-point margins and leaves 65 points for the cancel button when it shows;
    // its width never goes negative. For example, a width of 320 with the button gives a field 245
    // wide and a button at x 255 that is 60 wide.
    field_->setFrame(Rect(5, 7, std::max(width - 10 - cancelWidth, 0.0), 30));
    if (showsCancelButton_) cancelButton_->setFrame(Rect(width - cancelWidth, 7, cancelWidth - 5, 30));
}

}  // namespace kit
