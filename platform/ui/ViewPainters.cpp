/*
 * Chooses which class painter draws a view's own content and its overlay. paintContent walks a
 * fixed table of type tests in order and stops at the first whose dynamic_cast succeeds. A view
 * matching several entries is painted only by the earliest, and a view matching none paints
 * nothing. paintOverlay handles only table cells, whose overlay goes over their subviews.
 */
#include "ui/ViewPainters.h"

#include "ui/ActionSheet.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MailComposeView.h"
#include "ui/NavigationBar.h"
#include "ui/PageControl.h"
#include "ui/PickerView.h"
#include "ui/ProgressView.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TabBar.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Toolbar.h"
#include "ui/WebView.h"

namespace kit {

// Built anew on each call from 0–255 channel values.
Color accentBlue() { return Color::rgb255(0, 122, 255); }

namespace {

// Paints `view` with `paint` when it is a T; false when it is not.
template <class T, void (*paint)(Canvas&, const T&)>
bool paintAs(Canvas& canvas, const View& view) {
    // dynamic_cast gives null for any other class; that null is how the table tells a miss from a
    // paint.
    const auto* typed = dynamic_cast<const T*>(&view);
    if (typed) paint(canvas, *typed);
    return typed != nullptr;
}

// The first that takes the view paints it.
constexpr bool (*kPainters[])(Canvas&, const View&) = {
    paintAs<Label, paintLabel>,
    paintAs<ImageView, paintImageView>,
    paintAs<Button, paintButton>,
    paintAs<TextField, paintTextField>,
    paintAs<TextView, paintTextView>,
    paintAs<Switch, paintSwitch>,
    paintAs<SegmentedControl, paintSegmentedControl>,
    paintAs<ProgressView, paintProgressView>,
    paintAs<ActivityIndicatorView, paintActivityIndicator>,
    paintAs<PageControl, paintPageControl>,
    paintAs<PickerView, paintPickerView>,
    paintAs<NavigationBar, paintNavigationBar>,
    paintAs<Toolbar, paintToolbar>,
    paintAs<TabBar, paintTabBar>,
    paintAs<TableViewCell, paintCellSelection>,
    paintAs<WebView, paintWebView>,
    paintAs<MailComposeView, paintMailComposeView>,
    paintAs<AlertView, paintAlert>,
    paintAs<ActionSheet, paintActionSheet>,
};

}  // namespace

void paintContent(Canvas& canvas, const View& view) {
    // Order matters for subclasses: a class derived from an earlier entry is painted by that
    // entry. A TableViewCell gets only its selection here; its overlay comes from paintOverlay
    // after the subviews.
    for (const auto painter : kPainters)
        if (painter(canvas, view)) return;
}

void paintOverlay(Canvas& canvas, const View& view) {
    // Runs for every view, independent of which painter paintContent chose.
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) paintCellOverlay(canvas, *cell);
}

}  // namespace kit
