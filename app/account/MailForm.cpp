/*
 * Builds and checks the three-field mail sign-up forms. makeFields creates and places the fields,
 * and prepare must follow it to set their delegate, keys and close bar. returnIn and beginEditing
 * serve the screen's text-field callbacks. problem and acceptsPasswordEdit check the entries.
 */
#include "account/MailForm.h"

#include <algorithm>

#include "account/FormRow.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/Bundle.h"
#include "posting/PostFormModel.h"
#include "ui/ScrollView.h"

namespace mail_form {
namespace {

// Field i sits at top plus 41 times i. A top of 20 puts the fields at 20, 61 and 102.
constexpr double kFieldPitch = 41;
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 15;

}  // namespace

Fields makeFields(kit::View& content, double top, const std::array<const char*, 3>& placeholders) {
    Fields fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = kit::TextField::create(kit::Rect(form_row::kX, top + kFieldPitch * static_cast<double>(i), form_row::kWidth, 31));
        fields[i]->setPlaceholder(kit::Bundle::main().localizedString(placeholders[i]));
        fields[i]->setBorderStyle(kit::TextBorderStyle::RoundedRect);
        content.addSubview(fields[i]);
    }
    return fields;
}

void prepare(const Fields& fields, const std::weak_ptr<kit::TextFieldDelegate>& delegate,
             const std::shared_ptr<kit::View>& keyboardBar) {
    for (const auto& field : fields) {
        field->setDelegate(delegate);
        // Shared pointers are compared, so only the array's last field gets Done.
        field->setReturnKeyType(field == fields.back() ? kit::ReturnKeyType::Done : kit::ReturnKeyType::Next);
        field->setKeyboardType(kit::KeyboardType::EmailAddress);
        field->setInputAccessoryView(keyboardBar);
    }
}

void returnIn(const Fields& fields, kit::TextField& field, kit::ScrollView& form, bool animated) {
    const auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.get() == &field; });
    // A field not in the array, or the last one, falls through to scrolling the form up and
    // resigning.
    if (at != fields.end() && at + 1 != fields.end()) {
        (*(at + 1))->becomeFirstResponder();
        return;
    }
    form.setContentOffset(kit::Point{0, 0}, animated);
    field.resignFirstResponder();
}

void beginEditing(kit::TextField& field, const kit::TextField& anchor, kit::ScrollView& form) {
    field.setKeyboardType(kit::KeyboardType::EmailAddress);
    form.setContentOffset(kit::Point{0, anchor.frame().y()}, true);
}

// The caller decides which fields must be filled, whether the repeated entry matches, and which
// mismatch message to show. For example, a valid mail with password "abc" passes the first three
// checks and gets the length message.
const char* problem(std::initializer_list<std::string_view> fields, bool repeatedMatches, const char* mismatchMessage,
                    std::string_view mail, std::string_view password) {
    if (std::any_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); }))
        return "Required items need to be entered.";
    if (!repeatedMatches) return mismatchMessage;
    if (!UVBaseViewController::NSStringIsValidEmail(mail)) return "Email-address format is not correct";
    // Only the lower bound is checked here. The upper bound of 15 is kept by acceptsPasswordEdit
    // while typing.
    if (kit::utf16Length(password) < kShortestPassword) return "Password must be between 6 and 15 characters.";
    return nullptr;
}

bool acceptsPasswordEdit(std::string_view text, kit::TextRange range, std::string_view replacement) {
    // PostFormModel::acceptsEdit decides, with 15 as the longest allowed password.
    return PostFormModel::acceptsEdit(text, range, replacement, kLongestPassword);
}

}  // namespace mail_form
