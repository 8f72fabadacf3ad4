#pragma once
// A person's keyboard. Typing goes through the field's typeText (the delegate is asked before
// every character, "\n" is the return key), into a text field, a text view or a search bar's
// field that is on screen and touchable (FrontScreen.h); the field takes the keyboard first.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Element.h"
#include "driver/Find.h"
#include "driver/Result.h"

namespace kit::driver {

Result type(const Element& field, std::string_view text);
Result type(const Query& field, std::string_view text);  // the first match that takes text
Result type(std::string_view text);                      // into the field being edited

// The text inputs on screen: text fields, text views and search bars' fields, front to back.
std::vector<std::shared_ptr<View>> textInputs();
// The input on screen that `name` names: its placeholder, its accessibility label, or the text of
// a label on screen laid out just before it in the same superview (a caption). None when no input is named.
std::shared_ptr<View> fieldNamed(std::string_view name);
// What names each input on screen, for messages: "\"Mail address\", \"Password\"".
std::string fieldNames();

// Empties the field as a person does: a text field's clear button (its delegate may refuse), or
// selecting all of a text view's text and deleting it.
Result clear(const Element& field);

// The return key of the field being edited.
Result pressReturn();

// The delete key of the field being edited, pressed `times` times.
Result deleteBackward(int times = 1);

}  // namespace kit::driver
