/*
 * Lists the front screen's enabled, visible controls that bringWithinReach cannot bring within
 * reach, each with its error. Scroll offsets are recorded first and put back at the end, because
 * reaching controls and walking rows both scroll. Tables are walked row by row, up to kRowsWalked
 * rows a section, so controls in rows that are off screen are checked too.
 */
#include "driver/ControlWalk.h"

#include <algorithm>
#include <utility>

#include "driver/FrontScreen.h"
#include "driver/Scrolling.h"
#include "ui/Button.h"
#include "ui/HitTest.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

namespace kit::driver {
namespace {

// A custom button with no title, picture or colour shows nothing a person could aim at (an empty slot).
bool showsNothing(const Control& control) {
    // Only a custom button can count as showing nothing; a title, image, background image or any
    // background alpha above 0 keeps it.
    const auto* button = dynamic_cast<const Button*>(&control);
    return button && button->buttonType() == ButtonType::Custom && button->currentTitle().empty() &&
           !button->currentImage() && !button->currentBackgroundImage() && button->backgroundColor().alpha <= 0;
}

bool isCellOfTable(const View& view) {
    // A cell is skipped only when its direct superview is a table, since those rows get their own
    // walk.
    return dynamic_cast<const TableViewCell*>(&view) && dynamic_cast<const TableView*>(view.superview().get());
}

// The controls under `view` that a person could use, and the tables whose rows hold more.
// A table's cells are left to the walk of its rows.
void gather(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<Control>>& controls,
            std::vector<std::shared_ptr<TableView>>& tables) {
    // When touches are not let in, neither this view nor any view below it is gathered.
    if (!letsTouchesIn(*view)) return;
    if (auto control = std::dynamic_pointer_cast<Control>(view); control && control->isEnabled() && !showsNothing(*control))
        controls.push_back(control);
    if (auto table = std::dynamic_pointer_cast<TableView>(view)) tables.push_back(table);
    for (const auto& subview : view->subviews())
        if (!isCellOfTable(*subview)) gather(subview, controls, tables);
}

void gatherScrollViews(const std::shared_ptr<View>& view, std::vector<std::pair<std::shared_ptr<ScrollView>, Point>>& out) {
    if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(view)) out.emplace_back(scrollView, scrollView->contentOffset());
    for (const auto& subview : view->subviews()) gatherScrollViews(subview, out);
}

void walk(const std::vector<std::shared_ptr<Control>>& controls, const std::string& where,
          std::vector<std::string>& out) {
    for (const auto& control : controls)
        if (auto reached = bringWithinReach(Element(control)); !reached) out.push_back(where + reached.error);
}

}  // namespace

std::vector<std::string> unreachableControls() {
    std::vector<std::string> out;
    const auto front = FrontScreen::current().controller();
    if (!front || !front->isViewLoaded()) return out;
    const auto root = front->view();
    std::vector<std::pair<std::shared_ptr<ScrollView>, Point>> offsets;
    gatherScrollViews(root, offsets);

    std::vector<std::shared_ptr<Control>> controls;
    std::vector<std::shared_ptr<TableView>> tables;
    gather(root, controls, tables);
    walk(controls, "", out);
    for (const auto& table : tables) {
        for (int section = 0; section < table->numberOfSections(); ++section) {
            const int rows = std::min(table->numberOfRowsInSection(section), kRowsWalked);
            for (int row = 0; row < rows; ++row) {
                const IndexPath indexPath{section, row};
                // Scrolling without animation moves the row on screen before its cell is asked
                // for; a row that still has no cell is skipped.
                table->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
                const auto cell = table->cellForRowAtIndexPath(indexPath);
                if (!cell) continue;
                std::vector<std::shared_ptr<Control>> inRow;
                std::vector<std::shared_ptr<TableView>> nested;  // a table inside a row is not walked
                gather(cell, inRow, nested);
                walk(inRow, "row " + std::to_string(section) + "." + std::to_string(row) + ": ", out);
            }
        }
    }
    // Offsets are put back in gathering order, outer scroll views before those inside them.
    for (const auto& [scrollView, offset] : offsets) scrollView->setContentOffset(offset);
    return out;
}

}  // namespace kit::driver
