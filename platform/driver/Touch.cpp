/*
 * Carries out taps and other touches on the front screen as a finger would. Each request first
 * finds its target on the current FrontScreen with reach(), which fails with the screen's reason
 * when the target is not on screen or cannot be touched. A tap then walks up to the view that
 * answers it (tapTarget) and act() picks the action by the view's kind; rows, segments, pickers,
 * tabs and alert buttons have their own calls that check indices and enabled state first.
 * tap(Query) prefers a matching alert button, else taps the first matching element that answers
 * and warns when several distinct ones could.
 */
#include "driver/Touch.h"

#include <algorithm>

#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "ui/BarButtonItem.h"
#include "ui/GestureRecognizer.h"
#include "ui/HitTest.h"
#include "ui/NavigationBar.h"
#include "ui/PickerView.h"
#include "ui/SegmentedControl.h"
#include "ui/Switch.h"
#include "ui/TabBar.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace kit::driver {
namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::vector<std::shared_ptr<TapGestureRecognizer>> enabledRecognizers(const View& view) {
    // Disabled recognizers are dropped, so a view with only disabled ones does not answer taps
    // through them.
    auto recognizers = TapGestureRecognizer::recognizersFor(view);
    std::erase_if(recognizers, [](const auto& recognizer) { return !recognizer->isEnabled(); });
    return recognizers;
}

std::shared_ptr<TableView> tableOf(const View& cell) {
    // A cell counts as a row only when its direct superview is a table view.
    return dynamic_cast<const TableViewCell*>(&cell) ? std::dynamic_pointer_cast<TableView>(cell.superview()) : nullptr;
}

bool answersTaps(const View& view) {
    // Any one of these makes a view answer: being a control or text view, having an enabled tap
    // recognizer, being a table's cell, or handling raw touches.
    return dynamic_cast<const Control*>(&view) || dynamic_cast<const TextView*>(&view) ||
           !enabledRecognizers(view).empty() || tableOf(view) || view.handlesTouches();
}

// The view that answers a tap on `view`, or none.
std::shared_ptr<View> tapTarget(const std::shared_ptr<View>& view) {
    std::shared_ptr<View> start = view;
    // A view that lets no touches in passes the tap past itself, so the search starts at the
    // superview of the highest such view on the way up.
    for (auto v = view; v; v = v->superview())
        if (!letsTouchesIn(*v)) start = v->superview();
    for (auto v = start; v; v = v->superview())
        if (answersTaps(*v)) return v;
    return nullptr;
}

// Scrolls the row into view, to the middle when a finger cannot reach it at the nearest place;
// why it stays out of reach, or "".
std::string bringRowWithinReach(TableView& table, IndexPath indexPath) {
    std::string why;
    for (const auto position : {TableViewScrollPosition::None, TableViewScrollPosition::Middle}) {
        // Scrolled without animation so the cell is in place for the check that follows.
        table.scrollToRowAtIndexPath(indexPath, position, false);
        const auto cell = table.cellForRowAtIndexPath(indexPath);
        // A row that still has no cell after scrolling counts as not on screen.
        why = cell ? FrontScreen::current().whyUntouchable(*cell) : "the row is not on screen";
        if (why.empty()) return why;
    }
    return "row " + std::to_string(indexPath.section) + "." + std::to_string(indexPath.row) + ": " + why;
}

Result tapRow(TableView& table, IndexPath indexPath) {
    // Section and row are checked against the table's counts before any scrolling, so the failure
    // can say how many there are.
    if (indexPath.section < 0 || indexPath.section >= table.numberOfSections())
        return Result::failure("no section " + std::to_string(indexPath.section) + " in the table (it has " +
                               std::to_string(table.numberOfSections()) + ")");
    const int rows = table.numberOfRowsInSection(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= rows)
        return Result::failure("no row " + std::to_string(indexPath.row) + " in section " +
                               std::to_string(indexPath.section) + " (it has " + std::to_string(rows) + " rows)");
    if (const auto why = bringRowWithinReach(table, indexPath); !why.empty()) return Result::failure(why);
    // The table can still refuse the tap after the row is reached.
    if (!table.tapRow(indexPath))
        return Result::failure("row " + std::to_string(indexPath.section) + "." + std::to_string(indexPath.row) +
                               " was not selected (selection is off or the table refused it)");
    return Result::success();
}

Result act(const std::shared_ptr<View>& target) {
    const std::string name = Element(target).describe();
    // Text fields and text views take the keyboard instead of a touch; a disabled field or a text
    // view that is not editable fails.
    if (auto field = std::dynamic_pointer_cast<TextField>(target)) {
        if (!field->isEnabled()) return Result::failure(name + " is disabled");
        return field->becomeFirstResponder() ? Result::success() : Result::failure(name + " cannot take the keyboard");
    }
    if (auto textView = std::dynamic_pointer_cast<TextView>(target)) {
        if (!textView->isEditable()) return Result::failure(name + " is not editable");
        return textView->becomeFirstResponder() ? Result::success()
                                                : Result::failure(name + " cannot take the keyboard");
    }
    // A segmented control fails here because a tap must name a segment.
    if (std::dynamic_pointer_cast<SegmentedControl>(target))
        return Result::failure(name + " needs a segment (selectSegment)");
    if (auto control = std::dynamic_pointer_cast<Control>(target)) {
        if (!control->isEnabled()) return Result::failure(name + " is disabled");
        // A switch is flipped with toggle(); any other enabled control gets a touch-up-inside
        // event.
        if (auto flip = std::dynamic_pointer_cast<Switch>(control)) {
            flip->toggle();
        } else {
            control->sendActionsForControlEvents(ControlEventTouchUpInside);
        }
        return Result::success();
    }
    if (const auto recognizers = enabledRecognizers(*target); !recognizers.empty()) {
        // Every enabled tap recognizer fires, not only the first.
        for (const auto& recognizer : recognizers) recognizer->fire();
        return Result::success();
    }
    if (target->handlesTouches()) {
        const Rect bounds = target->bounds();
        const Point middle{bounds.midX(), bounds.midY()};
        // The touch begins and ends at the middle of the view's bounds, in its own coordinates.
        target->touchesBegan(middle);
        target->touchesEnded(middle);
        return Result::success();
    }
    if (auto table = tableOf(*target)) {
        // Only visible rows are searched, comparing each row's cell with the target by identity.
        for (const IndexPath& indexPath : table->indexPathsForVisibleRows())
            if (table->cellForRowAtIndexPath(indexPath) == target) return tapRow(*table, indexPath);
        return Result::failure(name + " is not a row of its table");
    }
    return Result::failure(name + " does not answer taps");
}

Result selectTabOf(const FrontScreen& screen, const std::shared_ptr<TabBar>& bar, int index) {
    const auto& items = bar->items();
    if (index < 0 || index >= static_cast<int>(items.size()))
        return Result::failure("no tab " + std::to_string(index) + " (the tab bar has " +
                               std::to_string(items.size()) + ")");
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!item) return Result::failure("tab " + std::to_string(index) + " has no item");
    const std::string name =
        "tab " + std::to_string(index) + (item->title().empty() ? "" : " " + inQuotes(item->title()));
    if (!item->isEnabled()) return Result::failure(name + " is disabled");
    auto tabs = screen.tabs();
    // When the bar belongs to the screen's tab controller, the controller selects as the person
    // would; any other tab bar selects by itself. Either can refuse.
    const bool selected = tabs && tabs->tabBar() == bar ? tabs->selectTabByUser(index) : bar->select(index);
    return selected ? Result::success() : Result::failure(name + " was refused");
}

Result tapItem(const FrontScreen& screen, const Element& element) {
    if (auto tabItem = std::dynamic_pointer_cast<TabBarItem>(element.item)) {
        auto bar = std::dynamic_pointer_cast<TabBar>(element.view);
        if (!bar) return Result::failure(element.describe() + " is not on a tab bar");
        const auto& items = bar->items();
        // An item not in the bar gives an index equal to the item count, which selectTabOf reports
        // as no such tab.
        const auto it = std::find(items.begin(), items.end(), tabItem);
        return selectTabOf(screen, bar, static_cast<int>(it - items.begin()));
    }
    auto item = std::dynamic_pointer_cast<BarButtonItem>(element.item);
    if (!item) return Result::failure(element.describe() + " does not answer taps");
    if (!item->isEnabled()) return Result::failure(element.describe() + " is disabled");
    // An enabled bar button item still fails when press() reports no action.
    return item->press() ? Result::success() : Result::failure(element.describe() + " has no action");
}

// The element on screen and touchable now, or why not.
Result reach(const FrontScreen& screen, const Element& element, Element& found) {
    if (!element) return Result::failure("nothing to tap");
    found = screen.locate(element);
    if (!found)
        return Result::failure(element.isItem() || !element.view ? element.describe() + " is not on screen"
                                                                 : screen.whyUntouchable(*element.view));
    // Even a located element is checked for touch again, using the located view.
    if (const auto why = screen.whyUntouchable(*found.view); !why.empty()) return Result::failure(why);
    return Result::success();
}

Result tapElement(const FrontScreen& screen, const Element& element) {
    Element found;
    if (auto reached = reach(screen, element, found); !reached) return reached;
    if (found.isItem()) return tapItem(screen, found);
    // A whole alert or sheet is not tapped; its buttons are pressed through pressAlertButton.
    if (std::dynamic_pointer_cast<ChoiceView>(found.view))
        return Result::failure("press one of the buttons of " + found.describe());
    auto target = tapTarget(found.view);
    return target ? act(target) : Result::failure(found.describe() + " does not answer taps");
}

std::shared_ptr<ChoiceView> frontChoice(Result& error) {
    auto choice = FrontScreen::current().frontChoice();
    if (!choice) error = Result::failure("no alert is shown");
    return choice;
}

std::string buttonList(const ChoiceView& choice) {
    std::string out;
    for (int i = 0; i < choice.numberOfButtons(); ++i) out += (i ? ", " : "") + inQuotes(choice.buttonTitleAtIndex(i));
    return out;
}

// A match as a warning names it: by its handle, or an item by its description.
std::string named(const Element& element) {
    if (element.isItem()) return element.describe();
    std::string out = handleText(handleFor(element.view)) + " " + displayName(element.className());
    if (const auto texts = element.texts(); !texts.empty()) out += " " + inQuotes(texts.front());
    return out;
}

// When the matches a finger can reach answer a tap through more than one view (or item), a
// warning that names them and the one `chosen`; else "".
std::string ambiguity(const FrontScreen& screen, const Query& query, const std::vector<Element>& matches,
                      const Element& chosen) {
    std::vector<Element> reachable;
    std::vector<const void*> answering;
    for (const auto& match : matches) {
        Element found;
        // Matches that cannot be reached are left out of the count.
        if (!reach(screen, match, found)) continue;
        // Matches are counted by what answers the tap, the item itself or the view tapTarget
        // finds, so two labels inside one button count once.
        const void* answer = found.isItem() ? static_cast<const void*>(found.item.get()) : tapTarget(found.view).get();
        if (!answer || std::find(answering.begin(), answering.end(), answer) != answering.end()) continue;
        answering.push_back(answer);
        reachable.push_back(match);
    }
    // Fewer than two distinct answers give no warning.
    if (reachable.size() < 2) return {};
    followScreen(screen.controller());  // the handles the screen's dump gives
    std::string names;
    for (const auto& match : reachable) names += (names.empty() ? "" : ", ") + named(match);
    return query.describe() + " names " + std::to_string(reachable.size()) + " views a finger can reach (" + names +
           "); tapped " + named(chosen);
}

}  // namespace

Result tap(const Element& element) { return tapElement(FrontScreen::current(), element); }

Result tap(const Query& query) {
    const auto screen = FrontScreen::current();
    // For a text query with an alert or sheet in front, its buttons are tried first in index
    // order, exact or containing as the query asks, and the first match is pressed instead of any
    // view.
    if (const auto choice = screen.frontChoice(); choice && query.kind == Query::Kind::Text) {
        for (int i = 0; i < choice->numberOfButtons(); ++i) {
            const std::string title = choice->buttonTitleAtIndex(i);
            const bool named = query.match == Match::Exact ? title == query.text
                                                           : title.find(query.text) != std::string::npos;
            if (named) return pressAlertButton(i);
        }
    }
    std::vector<Element> matches = screen.elements();
    std::erase_if(matches, [&query](const Element& element) { return !query.matches(element); });
    if (matches.empty()) return Result::failure(whyNotFound(query));
    // The element tapped is the first match that is an item or has a view to answer it; when none
    // has, the first match is tapped and its failure returned.
    const auto chosen = std::find_if(matches.begin(), matches.end(), [](const Element& element) {
        return element.isItem() || tapTarget(element.view);
    });
    const Element element = chosen == matches.end() ? matches.front() : *chosen;
    // The warning is worked out before tapping, while the screen is still the one matched.
    const std::string warning = ambiguity(screen, query, matches, element);
    Result result = tapElement(screen, element);
    // The warning is attached only to a successful tap.
    if (result) result.warning = warning;
    return result;
}

Result selectRow(IndexPath indexPath) {
    // The first table view among the screen's elements is used; items are skipped.
    for (const auto& element : FrontScreen::current().elements())
        if (auto table = std::dynamic_pointer_cast<TableView>(element.view); table && !element.isItem())
            return selectRow(element, indexPath);
    return Result::failure("no table on screen");
}

Result selectRow(const Element& element, IndexPath indexPath) {
    const auto screen = FrontScreen::current();
    Element found;
    if (auto reached = reach(screen, element, found); !reached) return reached;
    auto table = found.isItem() ? nullptr : std::dynamic_pointer_cast<TableView>(found.view);
    if (!table) return Result::failure(found.describe() + " is not a table");
    return tapRow(*table, indexPath);
}

Result selectSegment(const Element& element, int index) {
    const auto screen = FrontScreen::current();
    Element found;
    if (auto reached = reach(screen, element, found); !reached) return reached;
    auto control = found.isItem() ? nullptr : std::dynamic_pointer_cast<SegmentedControl>(found.view);
    if (!control) return Result::failure(found.describe() + " is not a segmented control");
    if (index < 0 || index >= control->numberOfSegments())
        return Result::failure("no segment " + std::to_string(index) + " (the control has " +
                               std::to_string(control->numberOfSegments()) + ")");
    // Both the control and the chosen segment must be enabled.
    if (!control->isEnabled() || !control->isEnabledForSegmentAtIndex(index))
        return Result::failure("segment " + std::to_string(index) + " is disabled");
    control->select(index);
    return Result::success();
}

Result spinPicker(const Element& element, int row, int component) {
    const auto screen = FrontScreen::current();
    Element found;
    if (auto reached = reach(screen, element, found); !reached) return reached;
    auto picker = found.isItem() ? nullptr : std::dynamic_pointer_cast<PickerView>(found.view);
    if (!picker) return Result::failure(found.describe() + " is not a picker");
    // pick() decides whether the row exists in the component; the failure reports that component's
    // row count.
    if (!picker->pick(row, component))
        return Result::failure("no row " + std::to_string(row) + " in component " + std::to_string(component) +
                               " (it has " + std::to_string(picker->numberOfRowsInComponent(component)) + ")");
    return Result::success();
}

Result pressAlertButton(std::string_view title) {
    Result result;
    auto choice = frontChoice(result);
    if (!choice) return result;
    // On success the default Result is returned as it is; frontChoice fills it only when no alert
    // is shown.
    if (choice->pressButton(title)) return result;
    return Result::failure("no button " + inQuotes(title) + " on " + inQuotes(choice->title()) + " (buttons: " +
                           buttonList(*choice) + ")");
}

Result pressAlertButton(int index) {
    Result result;
    auto choice = frontChoice(result);
    if (!choice) return result;
    if (choice->pressButton(index)) return result;
    return Result::failure("no button " + std::to_string(index) + " on " + inQuotes(choice->title()) +
                           " (buttons: " + buttonList(*choice) + ")");
}

Result goBack() {
    const auto screen = FrontScreen::current();
    // An alert or sheet in front blocks going back, with the screen's reason.
    if (const auto blocked = screen.choiceInFront(); !blocked.empty()) return Result::failure(blocked);
    const auto& controllers = screen.controllers();
    // Controllers are searched from the last in screen.controllers() backwards; the first
    // navigation controller whose bar is on screen and has a back title is popped, animated.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(*it);
        if (!navigation) continue;
        auto bar = navigation->navigationBar();
        if (bar && screen.isOnScreen(*bar) && bar->backButtonTitle()) {
            navigation->popViewController(true);
            return Result::success();
        }
    }
    return Result::failure("no back button on screen");
}

Result selectTab(int index) {
    const auto screen = FrontScreen::current();
    auto tabs = screen.tabs();
    auto bar = tabs ? tabs->tabBar() : nullptr;
    if (!bar || !screen.isOnScreen(*bar)) return Result::failure("no tab bar on screen");
    // The bar must be on screen and touchable before the index is checked.
    if (const auto why = screen.whyUntouchable(*bar); !why.empty()) return Result::failure(why);
    return selectTabOf(screen, bar, index);
}

Result selectTab(std::string_view title) {
    const auto screen = FrontScreen::current();
    auto tabs = screen.tabs();
    // This checks only that a bar exists; the on-screen and touch checks come from selectTab(int)
    // once the title is found.
    if (!tabs || !tabs->tabBar()) return Result::failure("no tab bar on screen");
    const auto& items = tabs->tabBar()->items();
    // Titles must match exactly, and the first matching item wins.
    const auto it = std::find_if(items.begin(), items.end(),
                                 [title](const auto& item) { return item && item->title() == title; });
    if (it == items.end()) return Result::failure("no tab " + inQuotes(title));
    return selectTab(static_cast<int>(it - items.begin()));
}

}  // namespace kit::driver
