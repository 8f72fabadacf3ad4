#include "ui/AlertView.h"

#include "ui/Screen.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace kit {

namespace {

constexpr Size kAlertSize{284, 180};

// The first text field laid into the alert, depth first.
std::shared_ptr<TextField> firstTextField(const View& view) {
    for (const auto& sub : view.subviews()) {
        if (auto field = std::dynamic_pointer_cast<TextField>(sub)) return field;
        if (auto inner = firstTextField(*sub)) return inner;
    }
    return nullptr;
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : ChoiceView(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    if (cancelButtonTitle) setCancelButtonIndex(addButtonWithTitle(std::move(*cancelButtonTitle)));
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
}

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(cancelButtonTitle), otherButtonTitles);
}

void AlertView::show() {
    auto window = Window::keyWindow();
    const Size screen = window ? window->bounds().size : Screen::main().bounds().size;
    setFrame(Rect((screen.width - kAlertSize.width) / 2, (screen.height - kAlertSize.height) / 2, kAlertSize.width,
                  kAlertSize.height));
    present(window);
    if (auto field = firstTextField(*this)) field->becomeFirstResponder();
}

std::vector<std::shared_ptr<AlertView>> AlertView::shownAlerts() { return shown<AlertView>(); }

void AlertView::describe(Dict& out) const {
    ChoiceView::describe(out);
    out.set("message", message_);
}

void AlertView::clickedButtonAtIndex(int index) {
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}

void AlertView::willDismissWithButtonIndex(int index) {
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void AlertView::didDismissWithButtonIndex(int index) {
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

}  // namespace kit
