#pragma once
// What the two mail sign-up forms share. Their three fields (rounded, 41 points apart) with the
// e-mail keyboard, the return keys Next, Next, Done and the keyboard's close bar; the return key
// moves on to the next field, and in the last scrolls the form back up and closes the keyboard; a
// field being edited is scrolled to the top of the form. Their checks, in this order: every field
// filled, the repeated entry matching, the address's format, a password of 6 characters or more
// (the message of the first that fails, or nullptr). Passwords are at most 15 characters, an edit
// beyond refused whole.
#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "ui/TextField.h"
#include "ui/TextUnits.h"

namespace kit {
class ScrollView;
class View;
}  // namespace kit

namespace mail_form {

using Fields = std::array<std::shared_ptr<kit::TextField>, 3>;

Fields makeFields(kit::View& content, double top, const std::array<const char*, 3>& placeholders);
void prepare(const Fields& fields, const std::weak_ptr<kit::TextFieldDelegate>& delegate,
             const std::shared_ptr<kit::View>& keyboardBar);
void returnIn(const Fields& fields, kit::TextField& field, kit::ScrollView& form, bool animated);
// The e-mail keyboard, and the form scrolled to `anchor`'s top edge.
void beginEditing(kit::TextField& field, const kit::TextField& anchor, kit::ScrollView& form);

const char* problem(std::initializer_list<std::string_view> fields, bool repeatedMatches, const char* mismatchMessage,
                    std::string_view mail, std::string_view password);
bool acceptsPasswordEdit(std::string_view text, kit::TextRange range, std::string_view replacement);

}  // namespace mail_form
