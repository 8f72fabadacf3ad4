/*
 * A choice view whose buttons are added in a fixed order at construction, laid out along the
 * bottom of a host view when shown, and whose button events are passed to a weak delegate.
 */
#include "ui/ActionSheet.h"

#include "ui/Window.h"

namespace kit {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kMargins = 20;

}  // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : ChoiceView(std::move(title)), delegate_(std::move(delegate)) {
    // The order of adding sets the indices: destructive "Delete", other "Copy" and cancel "Cancel"
    // become 0, 1 and 2.
    if (destructiveButtonTitle) destructiveButtonIndex_ = addButtonWithTitle(std::move(*destructiveButtonTitle));
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
    if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(std::move(*cancelButtonTitle)));
}

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::optional<std::string> cancelButtonTitle,
                                                 std::optional<std::string> destructiveButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
    return std::make_shared<ActionSheet>(std::move(title), std::move(delegate), std::move(cancelButtonTitle),
                                         std::move(destructiveButtonTitle), otherButtonTitles);
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    // With no view the frame stays as it was and the sheet is still presented.
    if (view) {
        const Rect host = view->bounds();
        // One row per button plus one for a non-empty title: 3 buttons and a title give 20 + 44 *
        // 4 = 196, so in a host 480 tall the sheet starts at y 284.
        const double height = kMargins + kButtonHeight * (numberOfButtons() + (title().empty() ? 0 : 1));
        setFrame(Rect(host.x(), host.maxY() - height, host.width(), height));
    }
    present(view);
}

void ActionSheet::showFromTabBar(const std::shared_ptr<View>& tabBar) {
    // No tab bar shows the sheet with no host view; a tab bar with neither window nor superview
    // does the same.
    if (!tabBar) return showInView(nullptr);
    if (auto window = tabBar->window()) return showInView(window);
    showInView(tabBar->superview());
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::shownSheets() { return shown<ActionSheet>(); }

void ActionSheet::describe(Dict& out) const {
    ChoiceView::describe(out);
    // Left out while the index is -1, as it is when no destructive button was given.
    if (destructiveButtonIndex_ >= 0) out.set("destructive", destructiveButtonIndex_);
}

void ActionSheet::clickedButtonAtIndex(int index) {
    // With no delegate alive the press goes unheard; the same holds for both dismiss calls below.
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::willDismissWithButtonIndex(int index) {
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::didDismissWithButtonIndex(int index) {
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

}  // namespace kit
