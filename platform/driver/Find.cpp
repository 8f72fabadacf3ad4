/*
 * Runs queries against the front screen. Query::matches tests one Element in the way its kind
 * asks. find and findAll filter FrontScreen::current().elements() and keep the screen's order.
 * whyNotFound walks the view tree to explain why that list held no match.
 */
#include "driver/Find.h"

#include <algorithm>

#include "driver/ClassName.h"
#include "driver/FrontScreen.h"
#include "driver/Handles.h"

namespace kit::driver {

bool Query::matches(const Element& element) const {
    switch (kind) {
    case Kind::Text: {
        const auto texts = element.texts();
        return std::any_of(texts.begin(), texts.end(), [this](const std::string& candidate) {
            // Exact needs one whole text to be equal; Contains needs it only as a substring, so an
            // empty text matches any element that has at least one text.
            return match == Match::Exact ? candidate == text : candidate.find(text) != std::string::npos;
        });
    }
    case Kind::Tag: return element.tag() == tag;
    case Kind::Class: return classNameMatches(element.className(), text);
    case Kind::AccessibilityLabel:
        // An empty label never matches, so views without a label are not found by "".
        if (text.empty()) return false;
        if (element.isItem()) return element.item->accessibilityLabel() == text;
        return element.view && element.view->accessibilityLabel() == text;
    // A view with no handle never matches, and neither does an item, since handles name views.
    case Kind::Handle: return !element.isItem() && element.view && handleOf(*element.view) == tag;
    }
    return false;
}

std::string Query::describe() const {
    switch (kind) {
    case Kind::Text: return std::string(match == Match::Exact ? "text" : "text containing") + " \"" + text + "\"";
    case Kind::Tag: return "tag " + std::to_string(tag);
    case Kind::Class: return "class " + text;
    case Kind::AccessibilityLabel: return "accessibility label \"" + text + "\"";
    case Kind::Handle: return "handle " + handleText(tag);
    }
    return {};
}

Query byText(std::string text, Match match) { return {Query::Kind::Text, std::move(text), 0, match}; }
Query byTag(int tag) { return {Query::Kind::Tag, {}, tag, Match::Exact}; }
Query byClass(std::string name) { return {Query::Kind::Class, std::move(name), 0, Match::Exact}; }
Query byAccessibilityLabel(std::string label) {
    return {Query::Kind::AccessibilityLabel, std::move(label), 0, Match::Exact};
}
Query byHandle(int handle) { return {Query::Kind::Handle, {}, handle, Match::Exact}; }

std::vector<Element> findAll(const Query& query) {
    auto elements = FrontScreen::current().elements();
    std::erase_if(elements, [&query](const Element& element) { return !query.matches(element); });
    return elements;
}

namespace {

// The first reason, depth first from `view`, that a shown view matching `query` cannot be touched,
// other than its being off screen.
std::string whyMatchUntouchable(const FrontScreen& screen, const std::shared_ptr<View>& view, const Query& query) {
    // A hidden view and everything in it are passed over.
    if (!view->isShown()) return {};
    if (query.matches(Element(view)))
        if (auto why = screen.whyUntouchable(*view); !why.empty() && !why.ends_with(" is not on screen")) return why;
    for (const auto& subview : view->subviews())
        if (auto why = whyMatchUntouchable(screen, subview, query); !why.empty()) return why;
    return {};
}

}  // namespace

std::string whyNotFound(const Query& query) {
    const auto screen = FrontScreen::current();
    std::string why;
    // Choices are searched before the window; once a reason is found, the later choices are left
    // unsearched.
    for (const auto& choice : screen.choices())
        if (why.empty()) why = whyMatchUntouchable(screen, choice, query);
    if (why.empty() && screen.window()) why = whyMatchUntouchable(screen, screen.window(), query);
    return why.empty() ? "no view with " + query.describe() + " on screen" : why;
}

Element find(const Query& query) {
    // The first match in the same order that findAll keeps.
    for (const auto& element : FrontScreen::current().elements())
        if (query.matches(element)) return element;
    return {};
}

}  // namespace kit::driver
