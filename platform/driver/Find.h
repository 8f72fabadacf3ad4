#pragma once
// Finding what is on the front screen (FrontScreen.h) as a person would point at it: by the text
// they read on it, by tag, by class (the dynamic type's demangled name; "Label" also names
// kit::Label), by accessibility label or by the handle the screen dump gave it ("@17",
// Handles.h). Matches come front to back, depth first; views that are hidden, clipped away or
// under a cover are never found.
#include <memory>
#include <string>
#include <vector>

#include "driver/Element.h"

namespace kit::driver {

enum class Match { Exact, Contains };

struct Query {
    enum class Kind { Text, Tag, Class, AccessibilityLabel, Handle };
    Kind kind = Kind::Text;
    std::string text;  // the text, class name or accessibility label
    int tag = 0;  // the tag, or the handle's number
    Match match = Match::Exact;

    bool matches(const Element& element) const;
    std::string describe() const;  // for messages: "text \"Login\"", "tag 225", "handle @17"
};

Query byText(std::string text, Match match = Match::Exact);
Query byTag(int tag);
Query byClass(std::string name);
Query byAccessibilityLabel(std::string label);
Query byHandle(int handle);

Element find(const Query& query);  // the first match, or an empty element
std::vector<Element> findAll(const Query& query);
// Why nothing on screen matches: a view of the window that matches lies outside the screen, shows
// too little or is covered (FrontScreen::whyUntouchable); else "no view with <query> on screen".
std::string whyNotFound(const Query& query);

// The first match that is a view of type T (items are skipped).
template <class T>
std::shared_ptr<T> findView(const Query& query) {
    for (const auto& element : findAll(query))
        if (auto view = element.isItem() ? nullptr : std::dynamic_pointer_cast<T>(element.view)) return view;
    return nullptr;
}

}  // namespace kit::driver
