#pragma once
// A person's finger on the front screen (FrontScreen.h). Each action acts on what is on screen and
// touchable now (while an alert or sheet is shown, only it is), and says why when it cannot.
//
// tap() lands where a person's touch would: views that take no touches pass it on, together with
// their subviews, to the view under them; from there it goes up to the first view that answers a
// tap: a control (touch-up-inside; a switch flips; a text field takes the keyboard), an editable
// text view (takes the keyboard), a view with a tap gesture recognizer (it fires), a table cell
// (its row is tapped through TableView::tapRow), or a view that handles touches itself (a touch
// begins and ends at its middle). A bar button item is pressed; a tab bar
// item is selected as a person selects it (the tab controller's delegate is asked).
// Actions do what the screens ask at once; animations and delayed work finish when the clock
// moves (Waiting.h).
#include <string_view>

#include "driver/Element.h"
#include "driver/Find.h"
#include "driver/Result.h"
#include "ui/IndexPath.h"

namespace kit::driver {

Result tap(const Element& element);
// The matches in order, the first one that answers a tap. While an alert or sheet is shown, a
// text query names one of its buttons first. When the matches a finger can reach answer through
// more than one view, the success carries a warning naming them by handle and the one tapped.
Result tap(const Query& query);

// Taps a row, scrolling it into view first.
Result selectRow(IndexPath indexPath);  // in the first table on screen
Result selectRow(const Element& table, IndexPath indexPath);

Result selectSegment(const Element& segmentedControl, int index);
// Spins the picker's wheel (component) to the row, as a person does.
Result spinPicker(const Element& picker, int row, int component = 0);

// The front alert's or sheet's button.
Result pressAlertButton(std::string_view title);
Result pressAlertButton(int index);

// The back button of the innermost navigation bar on screen that shows one.
Result goBack();

// A tab of the front tab bar controller, when its tab bar is on screen.
Result selectTab(int index);
Result selectTab(std::string_view title);

}  // namespace kit::driver
