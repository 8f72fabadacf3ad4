/*
 * Turns the dictionary from dumpScreen() into lines a person reads. dumpText() writes a line for
 * the controller, then walks the views depth first with viewLine() for each, then the alerts, the
 * dialog, the login toolbar, the URLs and network activity, each only when the dictionary has it.
 * Texts go through printable(), which cuts long ones, and attribute() turns each remaining key of
 * a view or dialog into "key=value" or into nothing.
 */
#include <set>
#include <string_view>

#include "driver/NumberText.h"
#include "driver/PrintableText.h"
#include "driver/ScreenDump.h"

namespace kit::driver {
namespace {

std::string quoted(const std::string& text, Printing how = {}) { return "\"" + printable(text, how) + "\""; }

// A frame array [x, y, width, height] prints as "(x,y widthxheight)".
std::string frame(const Value& rect) {
    return "(" + numberText(rect[0].doubleValue()) + "," + numberText(rect[1].doubleValue()) + " " +
           numberText(rect[2].doubleValue()) + "x" + numberText(rect[3].doubleValue()) + ")";
}

// An entry of a list of items or rows: its title (or image), badge, and marks.
std::string item(const Value& value, bool selected) {
    std::string out;
    if (const auto* dict = value.asDict()) {
        // The label falls back from title to image to accessibility label; an entry with none of
        // them prints empty.
        out = (*dict)["title"].stringValue();
        if (out.empty()) out = (*dict)["image"].stringValue();
        if (out.empty()) out = (*dict)["accessibilityLabel"].stringValue();
        out = printable(out);
        if (dict->contains("badge")) out += " (" + printable((*dict)["badge"].stringValue()) + ")";
        // Only an explicit false marks it disabled; a missing key means enabled.
        if (dict->contains("enabled") && !(*dict)["enabled"].boolValue()) out += " disabled";
        selected = selected || (*dict)["selected"].boolValue();
    } else {
        out = printable(value.stringValue());
    }
    // Either the entry's own "selected" flag or the list's selected index gives the trailing
    // asterisk.
    return selected ? out + "*" : out;
}

std::string list(const Array& entries, int selected) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? ", " : "") + item(entries[i], static_cast<int>(i) == selected);
    return out + "]";
}

std::string attribute(const std::string& key, const Value& value, int selected) {
    switch (value.type()) {
    // A true flag prints as the bare key, a false one as "key=false".
    case Value::Type::Bool: return value.boolValue() ? key : key + "=false";
    // An empty string gives "", which callers drop, so empty attributes leave no trace on the
    // line.
    case Value::Type::String: return value.asString()->empty() ? std::string() : key + "=" + quoted(*value.asString());
    case Value::Type::Integer:
    case Value::Type::Real: return key + "=" + numberText(value.doubleValue());
    case Value::Type::Array: {
        const Array& entries = *value.asArray();
        // An array is printed as a list of entries when it starts with a string or sits under one
        // of the list keys; otherwise its entries are printed as numbers.
        const bool texts = !entries.empty() && entries.front().isString();
        if (texts || key == "items" || key == "rows" || key == "buttons") return key + "=" + list(entries, selected);
        std::string out = key + "=(";
        for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + numberText(entries[i].doubleValue());
        return out + ")";
    }
    // Dictionaries and any other types print nothing here.
    default: return {};
    }
}

// A view's own text keeps its line breaks, each followed by the view line's indentation.
std::string viewLine(const Dict& view, const std::string& indent) {
    std::string out = view["class"].stringValue();
    if (view.contains("handle")) out += " " + view["handle"].stringValue();
    if (view.contains("tag")) out += " #" + view["tag"].stringValue();
    // The index path [section, row] prints as "row section.row".
    if (const auto* row = view["indexPath"].asArray())
        out += " row " + (*row)[0].stringValue() + "." + (*row)[1].stringValue();
    std::string primary;
    for (const char* key : {"shown", "text", "title"})  // what shows of a text cut short, else the text
        if (const auto* text = view[key].asString(); text && !text->empty()) {
            primary = key;
            // A title is quoted on one line; shown and text keep their line breaks, continued at
            // the view's indent.
            out += " " + quoted(*text, {.keepLines = key != std::string_view("title"), .indent = indent});
            break;
        }
    const bool hasList = view["items"].isArray() || view["rows"].isArray();
    // The view's "selected" is taken as a list index only when it is an integer and the view has
    // items or rows; then it marks the entry and is not printed again on its own.
    const int selected = hasList && view["selected"].isInteger() ? view["selected"].intValue() : -1;
    static const std::set<std::string, std::less<>> kShownElsewhere = {"class",     "handle", "tag", "frame",
                                                                       "subviews", "indexPath", "font"};
    for (const auto& [key, value] : view) {
        // Skips what the line already has: the keys printed earlier, the primary text, and a
        // "text" already stood for by "shown".
        if (kShownElsewhere.contains(key) || key == primary || (key == "text" && primary == "shown") ||
            (key == "selected" && selected >= 0))
            continue;
        if (const auto text = attribute(key, value, selected); !text.empty()) out += " " + text;
    }
    // The frame always ends the line.
    return out + " " + frame(view["frame"]);
}

void views(const Value& list, int depth, std::string& out) {
    const auto* entries = list.asArray();
    if (!entries) return;
    for (const auto& entry : *entries) {
        const auto* view = entry.asDict();
        if (!view) continue;
        // Two spaces per level; dumpText starts the screen's views at depth 1.
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        out += indent + viewLine(*view, indent) + "\n";
        views((*view)["subviews"], depth + 1, out);
    }
}

void alert(const Dict& choice, std::string& out) {
    // Only the ActionSheet class prints as "sheet"; every other choice prints as "alert".
    out += choice["class"].stringValue() == "ActionSheet" ? "sheet" : "alert";
    if (const auto title = choice["title"].stringValue(); !title.empty()) out += " " + quoted(title);
    if (const auto message = choice["message"].stringValue(); !message.empty()) out += " " + quoted(message);
    out += ":";
    const auto* buttons = choice["buttons"].asArray();
    // Buttons print as [index] and quoted title in array order; the alert's views follow, one
    // level in.
    for (const auto& button : buttons ? *buttons : Array{})
        out += " [" + button["index"].stringValue() + "] " + quoted(button["title"].stringValue());
    out += "\n";
    views(choice["views"], 1, out);
}

void urls(const char* label, const Value& list, const std::set<std::string>& skip, std::string& out) {
    const auto* entries = list.asArray();
    for (const auto& url : entries ? *entries : Array{})
        if (!skip.contains(url.stringValue())) out += std::string(label) + ": " + printable(url.stringValue()) + "\n";
}

}  // namespace

std::string dumpText() {
    const Dict screen = dumpScreen();
    std::string out = "screen:";
    if (const auto* controller = screen["controller"].asDict()) {
        out += " " + (*controller)["class"].stringValue();
        if (const auto title = (*controller)["title"].stringValue(); !title.empty()) out += " " + quoted(title);
    } else {
        out += " none";
    }
    out += "\n";
    views(screen["views"], 1, out);
    for (const auto& choice : screen["alerts"].asArray() ? *screen["alerts"].asArray() : Array{})
        if (const auto* dict = choice.asDict()) alert(*dict, out);
    if (const auto* dialog = screen["dialog"].asDict()) {
        // The dialog line starts with its kind, then each other key as an attribute.
        out += (*dialog)["kind"].stringValue() + ":";
        for (const auto& [key, value] : *dialog)
            if (const auto text = key == "kind" ? std::string() : attribute(key, value, -1); !text.empty())
                out += " " + text;
        out += "\n";
    }
    if (const auto* toolbar = screen["loginToolbar"].asDict()) {
        const auto* items = (*toolbar)["items"].asArray();
        out += "login toolbar: " +
               ((*toolbar)["hidden"].boolValue() ? std::string("hidden") : list(items ? *items : Array{}, -1)) + "\n";
    }
    // An opened URL that also went to the browser or the store is listed only there.
    std::set<std::string> handedOut;
    for (const char* key : {"browser", "store"})
        for (const auto& url : screen[key].asArray() ? *screen[key].asArray() : Array{})
            handedOut.insert(url.stringValue());
    urls("browser", screen["browser"], {}, out);
    urls("store", screen["store"], {}, out);
    urls("opened", screen["opened"], handedOut, out);
    // Network activity prints only when on; off leaves no line.
    if (screen["networkActivity"].boolValue()) out += "network activity: on\n";
    return out;
}

}  // namespace kit::driver
