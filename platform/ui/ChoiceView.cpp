/*
 * Holds the process-wide list of shown choices and runs a choice's ending. The list is a
 * function-local static vector of strong references, so a shown choice stays alive until it is
 * taken off. present() adds a choice once. takeOffScreen() removes it and detaches it from its
 * superview. The press and dismiss paths call takeOffScreen() first and call the subclass's hooks
 * only when it found the choice.
 */
#include "ui/ChoiceView.h"

#include <algorithm>

namespace kit {

ChoiceView::ChoiceView(std::string title) : title_(std::move(title)) {}

std::vector<std::shared_ptr<ChoiceView>>& ChoiceView::showing() {
    static std::vector<std::shared_ptr<ChoiceView>> list;
    return list;
}

int ChoiceView::addButtonWithTitle(std::string title) {
    buttons_.push_back(std::move(title));
    // The index is the count less one; titles may repeat.
    return numberOfButtons() - 1;
}

std::string ChoiceView::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttons_[static_cast<std::size_t>(index)];
}

bool ChoiceView::isVisible() const {
    const auto& list = showing();
    // Being visible means being on the list, compared by address.
    return std::any_of(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; });
}

void ChoiceView::present(const std::shared_ptr<View>& host) {
    // Presenting a shown choice again adds no second entry and does not add it to `host` again.
    if (isVisible()) return;
    showing().push_back(strongSelf<ChoiceView>());
    if (host) host->addSubview(strongSelf<View>());
}

bool ChoiceView::takeOffScreen() {
    auto& list = showing();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; });
    if (it == list.end()) return false;
    list.erase(it);
    removeFromSuperview();
    return true;
}

bool ChoiceView::pressButton(int index) {
    if (index < 0 || index >= numberOfButtons()) return false;
    auto self = strongSelf<ChoiceView>();  // the list held the last reference
    // The choice is off the list and out of its superview before any hook runs, so a hook that
    // checks isVisible or presents it again sees it gone.
    if (!takeOffScreen()) return false;
    clickedButtonAtIndex(index);
    willDismissWithButtonIndex(index);
    didDismissWithButtonIndex(index);
    return true;
}

bool ChoiceView::pressButton(std::string_view title) {
    // With repeated titles, the first match is the one pressed.
    auto it = std::find(buttons_.begin(), buttons_.end(), title);
    if (it == buttons_.end()) return false;
    return pressButton(static_cast<int>(it - buttons_.begin()));
}

void ChoiceView::dismissWithClickedButtonIndex(int index, bool /*animated*/) {
    // The self reference keeps the view alive through the hooks, as in pressButton. Here the index
    // is not range-checked and reaches the hooks as given.
    auto self = strongSelf<ChoiceView>();
    if (!takeOffScreen()) return;
    willDismissWithButtonIndex(index);
    didDismissWithButtonIndex(index);
}

void ChoiceView::resetShown() {
    // Moved out first, so that the list is not walked while removeFromSuperview runs. The clear
    // leaves the moved-from vector surely empty. No hook is told.
    auto list = std::move(showing());
    showing().clear();
    for (const auto& choice : list) choice->removeFromSuperview();
}

void ChoiceView::describe(Dict& out) const {
    View::describe(out);
    out.set("title", title_);
    Array buttons(buttons_.begin(), buttons_.end());
    out.set("buttons", std::move(buttons));
}

}  // namespace kit
