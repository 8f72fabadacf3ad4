#pragma once
// What each class of the kit draws of its own for the view drawing (ViewDrawing.h), in the view's
// own coordinates: its content under its subviews and an overlay over them. Plain views draw
// nothing of their own. The painters live by family: ControlPainters.cpp (labels, pictures,
// buttons, text inputs and the small controls), BarPainters.cpp (navigation bars, toolbars, tab
// bars, table cells, web pages) and ChoicePainters.cpp (alerts and action sheets).
#include "ui/Font.h"
#include "ui/View.h"

namespace kit {

class ActionSheet;
class ActivityIndicatorView;
class AlertView;
class Button;
class Canvas;
class Image;
class ImageView;
class Label;
class MailComposeView;
class NavigationBar;
class PageControl;
class PickerView;
class ProgressView;
class SegmentedControl;
class Switch;
class TabBar;
class TableViewCell;
class TextField;
class TextView;
class Toolbar;
class WebView;

// The view's bounds at its own origin: where it draws.
inline Rect ownRect(const View& view) { return Rect({}, view.frame().size); }

void paintContent(Canvas& canvas, const View& view);
void paintOverlay(Canvas& canvas, const View& view);

void paintLabel(Canvas& canvas, const Label& label);
void paintImageView(Canvas& canvas, const ImageView& view);
void paintButton(Canvas& canvas, const Button& button);
// The font a button's title is drawn in within `width`: a title standing for the lettering of
// absent artwork shrinks, down to a floor, to fit as the lettering would; any other keeps its font.
Font buttonTitleFont(const Button& button, double width);
void paintTextField(Canvas& canvas, const TextField& field);
void paintTextView(Canvas& canvas, const TextView& view);
void paintSwitch(Canvas& canvas, const Switch& control);
void paintSegmentedControl(Canvas& canvas, const SegmentedControl& control);
void paintProgressView(Canvas& canvas, const ProgressView& view);
void paintActivityIndicator(Canvas& canvas, const ActivityIndicatorView& view);
void paintPageControl(Canvas& canvas, const PageControl& control);
void paintPickerView(Canvas& canvas, const PickerView& picker);

void paintNavigationBar(Canvas& canvas, const NavigationBar& bar);
void paintToolbar(Canvas& canvas, const Toolbar& bar);
void paintTabBar(Canvas& canvas, const TabBar& bar);
void paintCellSelection(Canvas& canvas, const TableViewCell& cell);
void paintCellOverlay(Canvas& canvas, const TableViewCell& cell);
void paintWebView(Canvas& canvas, const WebView& view);
void paintMailComposeView(Canvas& canvas, const MailComposeView& view);  // MailComposePainter.cpp

void paintAlert(Canvas& canvas, const AlertView& alert);
void paintActionSheet(Canvas& canvas, const ActionSheet& sheet);

// Whether a picture is a named stand-in for artwork absent here.
bool isStandInArtwork(const Image& picture);

// After a named picture (a stand-in for absent artwork) is drawn at `where` for `view`: darkens
// it under a light text that lies over it, tints it when the view is a chosen button.
void shadeStandIn(Canvas& canvas, const View& view, const Image& picture, Rect where);

// The platform's accent blue, shared by the painters.
Color accentBlue();

}  // namespace kit
