/*
 * Implements the text field's editing lifecycle and the driver's simulated keyboard. Becoming
 * first responder asks the delegate first, then FirstResponder::take runs the begin notifications;
 * resigning asks the delegate, then FirstResponder::resign runs endEditing, which
 * yieldFirstResponder also calls directly. The input methods change text_ at its end only and send
 * EditingChanged after each accepted change.
 */
#include "ui/TextField.h"

namespace kit {

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!isEnabled()) return false;
    // Holds a strong reference to the field while delegate and target code runs during this call.
    auto self = strongSelf<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    return FirstResponder::take(self, [this] {
        if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
        sendActionsForControlEvents(ControlEventEditingDidBegin);
    });
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = strongSelf<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    // Ending notifications run through the resign callback, not before the responder change.
    FirstResponder::resign(*this, [this] { endEditing(); });
    return true;
}

bool TextField::yieldFirstResponder() {
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    endEditing();
    return true;
}

void TextField::endEditing() {
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
}

bool TextField::typeText(std::string_view text) {
    auto self = strongSelf<TextField>();
    if (!becomeFirstResponder()) return false;
    for (const CodePoint& c : decodeUTF8(text)) {
        // A "\n" can resign through pressReturn, and the remaining characters are then dropped.
        if (!isFirstResponder()) break;
        if (c.value == '\n') {
            pressReturn();
            continue;
        }
        const std::string character(text.substr(c.offset, c.size));
        // The range is an empty insertion point at the end in UTF-16 units, e.g. {5, 0} after
        // "héllo".
        if (auto d = delegate();
            d && !d->textFieldShouldChangeCharactersInRange(*this, {utf16Length(text_), 0}, character))
            continue;
        text_ += character;
        sendActionsForControlEvents(ControlEventEditingChanged);
    }
    return true;
}

bool TextField::deleteBackward() {
    auto self = strongSelf<TextField>();
    if (!becomeFirstResponder()) return false;
    // The range is in UTF-16 units; utf8Offset turns its location back into bytes. For "ab", last
    // is {1, 1} and erase leaves "a".
    const TextRange last = characterBefore(text_, utf16Length(text_));
    if (last.length == 0) return true;
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharactersInRange(*this, last, "")) return true;
    text_.erase(utf8Offset(text_, last.location));
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

void TextField::pressReturn() {
    auto self = strongSelf<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
    // Without targets for this event, return neither sends it nor resigns.
    if (!hasActions(ControlEventEditingDidEndOnExit)) return;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    resignFirstResponder();
}

bool TextField::clear() {
    auto self = strongSelf<TextField>();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    text_.clear();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

void TextField::describe(Dict& out) const {
    Control::describe(out);
    std::string shown;
    if (isSecureTextEntry()) {
        // One dot per decoded code point, so "héllo" (six bytes) shows five dots.
        for (std::size_t i = 0, n = decodeUTF8(text_).size(); i < n; ++i) shown += "\u2022";
    } else {
        shown = text_;
    }
    out.set("text", shown);
    if (!placeholder_.empty()) out.set("placeholder", placeholder_);
    if (isEditing()) out.set("editing", true);
}

}  // namespace kit
