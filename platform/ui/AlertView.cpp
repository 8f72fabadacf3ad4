/*
 * Lays out and shows an alert. Buttons sit at the bottom and the message fills the space above
 * them. show grows the alert to fit its message within the room the status bar and keyboard leave,
 * and adds a scroller when the message still does not fit. Presses and dismissals arrive from
 * ChoiceView through the overridden hooks and reach the weak delegate only while it is alive.
 */
#include "ui/AlertView.h"

#include <algorithm>

#include "ui/FirstResponder.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace kit {

namespace {

constexpr Size kAlertSize{284, 180};  // the least
constexpr double kAlertEdge = 12;
constexpr double kAlertGap = 8;
constexpr double kAlertButtonHeight = 43;
constexpr double kAlertMessageTop = 36;
constexpr double kAlertMargin = 10;  // kept clear around the alert
const Font kAlertMessageFont = Font::systemFont(15);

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

double AlertView::buttonsTop() const {
    const int count = numberOfButtons();
    // Two buttons share one row and any other count stacks one per row; three buttons in a
    // 180-high alert put the top at 180 − 12 − 3·43 − 2·8 = 23.
    const int rows = count == 2 ? 1 : count;  // two stand side by side, more stack
    return frame().height() - kAlertEdge - rows * kAlertButtonHeight - std::max(0, rows - 1) * kAlertGap;
}

Rect AlertView::messageFrame() const {
    // The message runs from its fixed top to a gap above the buttons, held at zero height so that
    // many buttons never give a negative frame.
    return Rect(kAlertEdge, kAlertMessageTop, frame().width() - 2 * kAlertEdge, std::max(0.0, buttonsTop() - kAlertMessageTop - kAlertGap));
}

Rect AlertView::buttonFrame(int index) const {
    const double inner = frame().width() - 2 * kAlertEdge;
    if (numberOfButtons() == 2)
        return Rect(kAlertEdge + index * (inner + kAlertGap) / 2, buttonsTop(), (inner - kAlertGap) / 2, kAlertButtonHeight);
    return Rect(kAlertEdge, buttonsTop() + index * (kAlertButtonHeight + kAlertGap), inner, kAlertButtonHeight);
}

void AlertView::show() {
    auto window = Window::keyWindow();
    const Size screen = window ? window->bounds().size : Screen::main().bounds().size;
    const auto field = firstTextField(*this);
    // The room it has: the screen, or, while the keyboard is up or its field will raise it, the
    // screen above the keyboard below the status bar.
    const bool keyboard = field || FirstResponder::isKeyboardVisible();
    const double top = keyboard ? kStatusBarHeight : 0;
    // The bottom is the keyboard's top edge, or the screen's bottom when the keyboard frame lies
    // lower.
    const double bottom = keyboard ? std::min(screen.height, FirstResponder::keyboardFrame().y()) : screen.height;
    // The room never drops below the least alert height, so on a short screen the alert overflows
    // its room rather than shrinking.
    const double room = std::max(kAlertSize.height, bottom - top - 2 * kAlertMargin);

    // A first frame at the least size lets messageFrame() report the message's place before the
    // final height is known.
    setFrame(Rect((screen.width - kAlertSize.width) / 2, 0, kAlertSize.width, kAlertSize.height));
    const double inner = kAlertSize.width - 2 * kAlertEdge;
    const double messageHeight = sizeWithFont(message_, kAlertMessageFont, {inner, kUnlimitedExtent}).height;
    // With two buttons that place is 180 − 12 − 43 − 36 − 8 = 81 high, so a message 100 high makes
    // the alert 199, capped at the room.
    const double height = std::clamp(kAlertSize.height + messageHeight - messageFrame().height(), kAlertSize.height, room);
    const double shownTop = top + (bottom - top - height) / 2;
    // Subtracting the y translation makes the alert land centred on screen whatever transform a
    // screen has applied.
    setFrame(Rect(frame().x(), shownTop - transformTranslation().y, kAlertSize.width, height));

    // A scroller left by an earlier show is removed first, so repeated shows never stack
    // scrollers.
    if (messageScroller_) messageScroller_->removeFromSuperview();
    messageScroller_ = nullptr;
    if (messageHeight > messageFrame().height()) {
        messageScroller_ = ScrollView::create(messageFrame());
        auto label = Label::create(Rect(0, 0, inner, messageHeight), message_);
        label->setFont(kAlertMessageFont);
        label->setTextColor(Color::white());
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        messageScroller_->addSubview(label);
        messageScroller_->setContentSize({inner, messageHeight});
        addSubview(messageScroller_);
    }
    present(window);
    // The field takes focus after presenting, which raises the keyboard the layout has already
    // made room for.
    if (field) field->becomeFirstResponder();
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
