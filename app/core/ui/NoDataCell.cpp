/*
 * Builds the empty-list row and sets its text once data has loaded. Both setters do nothing while
 * isDataset is false, so calls made before the reply leave the row and the spinner untouched; once
 * it is true they stop and hide the given spinner and set the label. The typed setter maps user
 * list types to localized keys through emptyTextKey.
 */
#include "core/ui/NoDataCell.h"

#include "foundation/Bundle.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"

namespace {

// A null spinner is skipped, so screens without one can pass none.
void stop(const std::shared_ptr<kit::ActivityIndicatorView>& indicator) {
    if (!indicator) return;
    indicator->stopAnimating();
    indicator->setHidden(true);
}

// The localized key of a user list type's empty text, or none.
const char* emptyTextKey(std::string_view type) {
    if (type == "follow") return "You are not 'follow' yet.";
    if (type == "follower") return "Still not be followed.";
    if (type == "like") return "Haven't clicked 'like'";
    if (type == "facebook" || type == "twitter") return "No users found.";
    // Unknown types give null, and the caller then leaves the label unchanged.
    return nullptr;
}

}  // namespace

std::shared_ptr<NoDataCell> NoDataCell::create(std::string reuseIdentifier) {
    auto cell =
        std::shared_ptr<NoDataCell>(new NoDataCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)));
    cell->setBackgroundColor(kit::Color::clear());
    cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
    const auto label = cell->textLabel();
    label->setFont(kit::Font::named("Helvetica-Bold", 18));
    label->setNumberOfLines(0);
    label->setTextColor(kit::Color::rgb255(122, 65, 113));
    return cell;
}

void NoDataCell::setTextToLabel(const std::string& text, bool isDataset,
                                const std::shared_ptr<kit::ActivityIndicatorView>& indicator) {
    if (!isDataset) return;
    textLabel()->setText(text);
    stop(indicator);
}

void NoDataCell::setTextToLabel(const std::string&, bool isDataset,
                                const std::shared_ptr<kit::ActivityIndicatorView>& indicator, std::string_view type) {
    if (!isDataset) return;
    stop(indicator);
    if (const char* key = emptyTextKey(type)) textLabel()->setText(kit::Bundle::main().localizedString(key));
}
