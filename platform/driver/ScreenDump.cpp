/*
 * Builds the screen dump as one dictionary. dumpScreen takes a FrontScreen snapshot and passes its
 * leaf controller to followScreen, so that handles restart when another controller comes to the
 * front. It then writes the controller, the navigation and tab bars when they are on screen, the
 * views and alerts from the tree through a ViewWriter, any dialog, the login toolbar, and the
 * application's recorded URLs. dumpJSON writes that dictionary as JSON and escapes it for a
 * terminal.
 */
#include "driver/ScreenDump.h"

#include <map>
#include <set>
#include <typeinfo>

#include "driver/ClassName.h"
#include "driver/Dialogs.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "driver/PrintableText.h"
#include "foundation/Json.h"
#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ContainerView.h"
#include "ui/Label.h"
#include "ui/NavigationBar.h"
#include "ui/TableView.h"

namespace kit::driver {
namespace {

// The view's window frame as [x, y, width, height].
Array frameOf(const FrontScreen& screen, const View& view) {
    const Rect r = screen.windowFrame(view);
    return Array{r.x(), r.y(), r.width(), r.height()};
}

// Only a bare View or ContainerView with tag 0 and no accessibility label counts; subclasses
// always get an entry of their own.
bool isPlainContainer(const View& view) {
    const auto& type = typeid(view);
    return (type == typeid(View) || type == typeid(ContainerView)) && view.tag() == 0 &&
           view.accessibilityLabel().empty();
}

Array strings(const std::vector<std::string>& list) { return Array(list.begin(), list.end()); }

// Writes nodes of the front screen's tree as dictionaries.
class ViewWriter {
public:
    ViewWriter(const FrontScreen& screen, const View* left) : screen_(screen), left_(left) {}

    Array write(const std::vector<FrontScreen::Node>& nodes) {
        Array out;
        for (const auto& node : nodes) add(node, out);
        return out;
    }

    // Skips the login toolbar and cell labels already shown as the cell's text or detail. A plain
    // container is not written; its children are hoisted into the parent's list. Tables and cells
    // are noted before the children are written, so rows_ and skipped_ are filled before those
    // cells and labels are reached.
    void add(const FrontScreen::Node& node, Array& out) {
        const View& view = *node.view;
        if (&view == left_ || skipped_.contains(&view)) return;
        noteTable(node.view);
        noteCellLabels(node.view);
        if (isPlainContainer(view)) {
            for (auto& child : write(node.children)) out.push_back(std::move(child));
            return;
        }
        Dict entry;
        entry.set("handle", handleText(handleFor(node.view)));  // before the subviews': numbered as read
        Array children = write(node.children);
        view.describe(entry);
        entry.set("class", displayName(className(view)));
        entry.set("frame", frameOf(screen_, view));
        if (auto row = rows_.find(&view); row != rows_.end())
            entry.set("indexPath", Array{row->second.section, row->second.row});
        if (!children.empty()) entry.set("subviews", std::move(children));
        out.emplace_back(std::move(entry));
    }

private:
    void noteTable(const std::shared_ptr<View>& view) {
        auto table = std::dynamic_pointer_cast<TableView>(view);
        if (!table) return;
        // Maps each visible cell to its index path, which add() writes as "indexPath" on that
        // cell's entry.
        for (const IndexPath& indexPath : table->indexPathsForVisibleRows())
            if (auto cell = table->cellForRowAtIndexPath(indexPath)) rows_[cell.get()] = indexPath;
        screen_.forget();  // the table laid its rows out again
    }

    // A cell's text and detail labels are shown as the cell's "text" and "detail".
    void noteCellLabels(const std::shared_ptr<View>& view) {
        auto cell = std::dynamic_pointer_cast<TableViewCell>(view);
        if (!cell) return;
        Dict described;
        cell->describe(described);
        if (described.contains("text")) skipped_.insert(cell->textLabel().get());
        if (described.contains("detail")) skipped_.insert(cell->detailTextLabel().get());
    }

    const FrontScreen& screen_;
    const View* left_;
    std::map<const View*, IndexPath> rows_;
    std::set<const View*> skipped_;
};

Dict controllerEntry(const ViewController& controller) {
    return Dict{{"class", displayName(className(controller))}, {"title", controller.title()}};
}

Dict navigationBarEntry(const NavigationBar& bar) {
    Dict described;
    bar.describe(described);
    Dict entry;
    for (const char* key : {"title", "shown", "left", "right", "back"})
        if (described.contains(key)) entry.set(key, described[key]);
    return entry;
}

Dict tabBarEntry(const TabBar& bar) {
    Array items;
    const int selected = bar.selectedIndex();
    for (std::size_t i = 0; i < bar.items().size(); ++i) {
        Dict item;
        if (const auto& tab = bar.items()[i]) tab->describe(item);
        // With no selection (a negative index) no item is marked, and the bar gets no "selected"
        // key.
        if (static_cast<int>(i) == selected) item.set("selected", true);
        items.emplace_back(std::move(item));
    }
    Dict entry{{"items", std::move(items)}};
    if (selected >= 0) entry.set("selected", selected);
    return entry;
}

Dict choiceEntry(const ChoiceView& choice, Array views) {
    Array buttons;
    for (int i = 0; i < choice.numberOfButtons(); ++i)
        buttons.emplace_back(Dict{{"index", i}, {"title", choice.buttonTitleAtIndex(i)}});
    Dict entry{{"class", displayName(className(choice))}, {"title", choice.title()}, {"buttons", std::move(buttons)}};
    if (auto alert = dynamic_cast<const AlertView*>(&choice)) entry.set("message", alert->message());
    // "destructive" and "cancel" appear only when their index is not negative.
    if (auto sheet = dynamic_cast<const ActionSheet*>(&choice); sheet && sheet->destructiveButtonIndex() >= 0)
        entry.set("destructive", sheet->destructiveButtonIndex());
    if (choice.cancelButtonIndex() >= 0) entry.set("cancel", choice.cancelButtonIndex());
    if (!views.empty()) entry.set("views", std::move(views));
    return entry;
}

}  // namespace

Dict dumpScreen() {
    const auto screen = FrontScreen::current();
    followScreen(screen.controller());
    Dict out;
    if (auto controller = screen.controller()) out.set("controller", controllerEntry(*controller));
    if (auto navigation = screen.navigation())
        if (auto bar = navigation->navigationBar(); bar && screen.isOnScreen(*bar))
            out.set("navigationBar", navigationBarEntry(*bar));
    if (auto tabs = screen.tabs())
        if (auto bar = tabs->tabBar(); bar && screen.isOnScreen(*bar)) out.set("tabBar", tabBarEntry(*bar));

    const auto loginToolbar = screen.loginToolbar();
    // The login toolbar is left out of "views" and written on its own under "loginToolbar" below.
    ViewWriter writer(screen, loginToolbar.get());
    Array views;
    Array alerts;
    for (const auto& node : screen.tree()) {
        // A top-level alert or sheet becomes an "alerts" entry with its on-screen subviews; it
        // gets no handle of its own.
        if (auto choice = std::dynamic_pointer_cast<ChoiceView>(node.view)) {
            alerts.emplace_back(choiceEntry(*choice, writer.write(node.children)));
        } else {
            writer.add(node, views);
        }
    }
    out.set("views", std::move(views));
    out.set("alerts", std::move(alerts));
    if (Dict dialog = dialogEntry(); !dialog.empty()) out.set("dialog", std::move(dialog));
    if (loginToolbar)
        out.set("loginToolbar",
                Dict{{"hidden", loginToolbar->isHidden()}, {"items", describeItems(loginToolbar->items())}});

    const auto& app = Application::shared();
    out.set("browser", strings(app.browserURLs()));
    out.set("store", strings(app.storeURLs()));
    out.set("opened", strings(app.openedURLs()));
    out.set("networkActivity", app.isNetworkActivityIndicatorVisible());
    return out;
}

// JSON of the dump with DEL, the C1 codes and the direction controls escaped, so that printing it
// cannot drive a terminal.
std::string dumpJSON(bool pretty) { return terminalSafeJSON(json::write(dumpScreen(), pretty)); }

}  // namespace kit::driver
