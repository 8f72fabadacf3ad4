/*
 * Gives an Element its class name, readable texts, tag and a one-line description for messages.
 * Each reads the bar item when there is one and the view only otherwise, so the bar holding an
 * item is never consulted. texts() draws on the same Dict the item or view fills in describe().
 */
#include "driver/Element.h"

#include "driver/ClassName.h"
#include "driver/Handles.h"

namespace kit::driver {
namespace {

// The keys of describe() that hold text a person reads.
constexpr const char* kTextKeys[] = {"text", "shown", "title", "placeholder", "detail", "message"};

}  // namespace

std::string Element::className() const {
    if (item) return driver::className(*item);
    if (view) return driver::className(*view);
    return {};
}

std::vector<std::string> Element::texts() const {
    Dict described;
    if (item) {
        item->describe(described);
    } else if (view) {
        view->describe(described);
    }
    std::vector<std::string> texts;
    // Keys are read in kTextKeys order, so "text" comes before "title" and so on. Empty or
    // non-string values are skipped, and describe() uses the first text found.
    for (const char* key : kTextKeys)
        if (const auto* text = described[key].asString(); text && !text->empty()) texts.push_back(*text);
    return texts;
}

std::string Element::describe() const {
    std::string out = displayName(className());
    // An empty element, or a class whose display name is "", is called "nothing".
    if (out.empty()) return "nothing";
    if (const auto shown = texts(); !shown.empty()) return out + " \"" + shown.front() + "\"";
    if (item && !item->accessibilityLabel().empty()) return out + " labelled \"" + item->accessibilityLabel() + "\"";
    // The handle is added only for a plain view, never for an item or its bar, and the tag follows
    // it when non-zero.
    if (const auto handle = view && !item ? handleOf(*view) : std::nullopt) out += " " + handleText(*handle);
    if (const int t = tag(); t != 0) out += " #" + std::to_string(t);
    return out;
}

int Element::tag() const {
    if (item) return item->tag();
    return view ? view->tag() : 0;
}

}  // namespace kit::driver
