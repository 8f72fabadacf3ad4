/*
 * Turns a sign-up form's entries into the first failing check's message, tested in a fixed order
 * so the user sees one problem at a time, and gates password edits at the shared longest length.
 */
#include "account/MailSignUpChecks.h"

#include <algorithm>

#include "core/ui/UVBaseViewController.h"
#include "posting/PostFormModel.h"

namespace {

constexpr std::size_t kShortestPassword = 6;

}  // namespace

const char* mailSignUpProblem(std::initializer_list<std::string_view> fields, bool repeatedMatches,
                              const char* mismatchMessage, std::string_view mail, std::string_view password) {
    // An empty field wins over every later check, so a blank form reports only the required-items
    // message even if its address is malformed.
    if (std::any_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); }))
        return "Required items need to be entered.";
    if (!repeatedMatches) return mismatchMessage;
    if (!UVBaseViewController::NSStringIsValidEmail(mail)) return "Email-address format is not correct";
    if (kit::utf16Length(password) < kShortestPassword) return "Password must be between 6 and 15 characters.";
    return nullptr;
}

bool acceptsPasswordEdit(std::string_view text, kit::TextRange range, std::string_view replacement) {
    return PostFormModel::acceptsEdit(text, range, replacement, kLongestSignUpPassword);
}
