/*
 * Drives typing into the text inputs on the front screen. textInput reduces a view to the input it
 * stands for, reachInput checks that an element is such an input and can be touched, and typeInto
 * hands text to the input's typeText. The Element and Query overloads of type, and clear, go
 * through reachInput first. type(text), pressReturn and deleteBackward act only on
 * FirstResponder::current(). textInputs, fieldNamed and fieldNames walk the screen's elements in
 * order to find and name inputs.
 */
#include "driver/Typing.h"

#include <algorithm>

#include "driver/FrontScreen.h"
#include "driver/Handles.h"
#include "ui/Label.h"
#include "ui/FirstResponder.h"
#include "ui/SearchBar.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

namespace kit::driver {
namespace {

// The text input of `view`: itself, or a search bar's field.
std::shared_ptr<View> textInput(const std::shared_ptr<View>& view) {
    // A search bar is not an input itself, so its field is returned in its place.
    if (auto bar = std::dynamic_pointer_cast<SearchBar>(view)) return bar->searchField();
    if (std::dynamic_pointer_cast<TextField>(view) || std::dynamic_pointer_cast<TextView>(view)) return view;
    return nullptr;
}

// The text input of the element, on screen and touchable, or why not.
Result reachInput(const Element& element, std::shared_ptr<View>& input) {
    if (!element || element.isItem()) return Result::failure(element.describe() + " is not a text field");
    input = textInput(element.view);
    if (!input) return Result::failure(element.describe() + " is not a text field");
    // The field being edited skips the touchability check: typing goes to the keys, so something
    // covering the field does not stop it.
    if (input == FirstResponder::current()) return Result::success();  // the keys are touched, not the field
    if (const auto why = FrontScreen::current().whyUntouchable(*input); !why.empty()) return Result::failure(why);
    return Result::success();
}

// Only a TextField or TextView can take text; any other view leaves typed false and fails.
Result typeInto(const std::shared_ptr<View>& input, std::string_view text) {
    bool typed = false;
    if (auto field = std::dynamic_pointer_cast<TextField>(input)) {
        typed = field->typeText(text);
    } else if (auto textView = std::dynamic_pointer_cast<TextView>(input)) {
        typed = textView->typeText(text);
    }
    return typed ? Result::success() : Result::failure(Element(input).describe() + " cannot take the keyboard");
}

}  // namespace

std::vector<std::shared_ptr<View>> textInputs() {
    std::vector<std::shared_ptr<View>> inputs;
    // Items are skipped, and each input is kept once, since a search bar and its own field both
    // reduce to the same input.
    for (const auto& element : FrontScreen::current().elements())
        if (auto input = element.isItem() ? nullptr : textInput(element.view);
            input && std::find(inputs.begin(), inputs.end(), input) == inputs.end())
            inputs.push_back(input);
    return inputs;
}

std::shared_ptr<View> fieldNamed(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto elements = FrontScreen::current().elements();
    // The caption is never reset, so the first input after it whose superview matches the label's
    // is returned, even when that input's own placeholder or label differs.
    std::shared_ptr<View> caption;  // a label with the name, waiting for the input after it
    for (const auto& element : elements) {
        if (element.isItem()) continue;
        if (auto input = textInput(element.view)) {
            if (caption && input->superview() == caption->superview()) return input;
            const auto field = std::dynamic_pointer_cast<TextField>(input);
            // Only a TextField has a placeholder; a text view matches by its accessibility label
            // alone.
            if ((field && field->placeholder() == name) || input->accessibilityLabel() == name) return input;
        } else if (auto label = std::dynamic_pointer_cast<Label>(element.view); label && label->text() == name) {
            caption = label;
        }
    }
    return nullptr;
}

std::string fieldNames() {
    std::string out;
    for (const auto& input : textInputs()) {
        const auto field = std::dynamic_pointer_cast<TextField>(input);
        // Placeholder first, then accessibility label, both quoted; an input with neither falls
        // back to its handle text or description, unquoted, e.g. two placeholders "Mail address"
        // and "Password" give "\"Mail address\", \"Password\"".
        std::string name = field && !field->placeholder().empty() ? field->placeholder() : input->accessibilityLabel();
        if (name.empty()) {
            const auto handle = handleOf(*input);
            name = handle ? handleText(*handle) : Element(input).describe();
        } else {
            name = "\"" + name + "\"";
        }
        out += (out.empty() ? "" : ", ") + name;
    }
    return out.empty() ? "none" : out;
}

Result type(const Element& field, std::string_view text) {
    std::shared_ptr<View> input;
    if (auto reached = reachInput(field, input); !reached) return reached;
    return typeInto(input, text);
}

Result type(const Query& query, std::string_view text) {
    const auto matches = findAll(query);
    if (matches.empty()) return Result::failure(whyNotFound(query));
    // Only the first match that is an input is tried; if it cannot be touched, that failure is
    // returned and later matches are not tried.
    for (const auto& element : matches)
        if (!element.isItem() && textInput(element.view)) return type(element, text);
    return Result::failure("no text field with " + query.describe() + " on screen");
}

Result type(std::string_view text) {
    auto input = FirstResponder::current();
    if (!input) return Result::failure("no field is being edited");
    return typeInto(input, text);
}

Result clear(const Element& element) {
    std::shared_ptr<View> input;
    if (auto reached = reachInput(element, input); !reached) return reached;
    if (auto field = std::dynamic_pointer_cast<TextField>(input))
        return field->clear() ? Result::success() : Result::failure(Element(input).describe() + " refused to clear");
    auto textView = std::dynamic_pointer_cast<TextView>(input);
    // The text view must take the keyboard before its selection can be replaced.
    if (!textView->becomeFirstResponder())
        return Result::failure(Element(input).describe() + " cannot take the keyboard");
    // The range is in UTF-16 units, so a text of one emoji spans 2, not 1.
    textView->setSelectedRange(TextRange{0, utf16Length(textView->text())});
    textView->paste("");
    return Result::success();
}

Result pressReturn() {
    auto input = FirstResponder::current();
    if (auto field = std::dynamic_pointer_cast<TextField>(input)) {
        field->pressReturn();
        return Result::success();
    }
    // A text view has no return action of its own, so a newline is typed through typeText like any
    // character.
    if (auto textView = std::dynamic_pointer_cast<TextView>(input)) return typeInto(textView, "\n");
    return Result::failure("no field is being edited");
}

Result deleteBackward(int times) {
    // The first responder is read again before each press; a times of zero or less succeeds
    // without looking for a field.
    for (int i = 0; i < times; ++i) {
        auto input = FirstResponder::current();
        bool pressed = false;
        if (auto field = std::dynamic_pointer_cast<TextField>(input)) {
            pressed = field->deleteBackward();
        } else if (auto textView = std::dynamic_pointer_cast<TextView>(input)) {
            pressed = textView->deleteBackward();
        } else {
            return Result::failure("no field is being edited");
        }
        // A refused press stops the loop, and the deletions already made stay.
        if (!pressed) return Result::failure(Element(input).describe() + " cannot take the keyboard");
    }
    return Result::success();
}

}  // namespace kit::driver
