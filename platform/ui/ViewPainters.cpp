#include "ui/ViewPainters.h"

#include "ui/ActionSheet.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/PageControl.h"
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

Color accentBlue() { return Color::rgb255(0, 122, 255); }

void paintContent(Canvas& canvas, const View& view) {
    if (auto* label = dynamic_cast<const Label*>(&view)) return paintLabel(canvas, *label);
    if (auto* image = dynamic_cast<const ImageView*>(&view)) return paintImageView(canvas, *image);
    if (auto* button = dynamic_cast<const Button*>(&view)) return paintButton(canvas, *button);
    if (auto* field = dynamic_cast<const TextField*>(&view)) return paintTextField(canvas, *field);
    if (auto* text = dynamic_cast<const TextView*>(&view)) return paintTextView(canvas, *text);
    if (auto* control = dynamic_cast<const Switch*>(&view)) return paintSwitch(canvas, *control);
    if (auto* control = dynamic_cast<const SegmentedControl*>(&view)) return paintSegmentedControl(canvas, *control);
    if (auto* progress = dynamic_cast<const ProgressView*>(&view)) return paintProgressView(canvas, *progress);
    if (auto* spinner = dynamic_cast<const ActivityIndicatorView*>(&view))
        return paintActivityIndicator(canvas, *spinner);
    if (auto* pages = dynamic_cast<const PageControl*>(&view)) return paintPageControl(canvas, *pages);
    if (auto* bar = dynamic_cast<const NavigationBar*>(&view)) return paintNavigationBar(canvas, *bar);
    if (auto* bar = dynamic_cast<const Toolbar*>(&view)) return paintToolbar(canvas, *bar);
    if (auto* bar = dynamic_cast<const TabBar*>(&view)) return paintTabBar(canvas, *bar);
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) return paintCellSelection(canvas, *cell);
    if (auto* page = dynamic_cast<const WebView*>(&view)) return paintWebView(canvas, *page);
    if (auto* alert = dynamic_cast<const AlertView*>(&view)) return paintAlert(canvas, *alert);
    if (auto* sheet = dynamic_cast<const ActionSheet*>(&view)) return paintActionSheet(canvas, *sheet);
}

void paintOverlay(Canvas& canvas, const View& view) {
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) paintCellOverlay(canvas, *cell);
}

}  // namespace kit
