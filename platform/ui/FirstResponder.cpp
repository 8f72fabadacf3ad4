/*
 * Tracks the single keyboard holder in a static weak pointer and drives the keyboard's side
 * effects around changes of holder. take() asks the old holder to yield, stores the new one, runs
 * the caller's callback and moves the accessory. Only when no view held the role before does it
 * post the show notifications; then it reveals the caret. resign() clears the holder, runs its
 * callback, and posts the hide notifications unless that callback handed the role on. Because the
 * view is held weakly, a destroyed holder counts as none.
 */
#include "ui/FirstResponder.h"

#include "foundation/Device.h"
#include "foundation/NotificationCenter.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

namespace kit {
namespace {

// Weak, so a view freed while holding the role drops out without resigning.
std::weak_ptr<View>& holder() {
    static std::weak_ptr<View> instance;
    return instance;
}

// The accessory view laid above the keyboard, while it is.
std::weak_ptr<View>& accessoryShown() {
    static std::weak_ptr<View> instance;
    return instance;
}

// Puts the holder's accessory view (if any) in its window above the keyboard, in place of the one
// shown before.
void showAccessory() {
    // take() stores only views that pass the Responder check, so the reference cast holds.
    const auto view = FirstResponder::current();
    const auto accessory = view ? dynamic_cast<Responder&>(*view).inputAccessoryView() : nullptr;
    // The old accessory is removed only when it differs, so one shared by successive holders stays
    // in place.
    if (const auto shown = accessoryShown().lock(); shown && shown != accessory) shown->removeFromSuperview();
    accessoryShown().reset();
    if (!accessory) return;
    auto root = view;
    while (root->superview()) root = root->superview();
    if (!dynamic_cast<Window*>(root.get())) return;
    const Rect keyboard = FirstResponder::keyboardFrame();
    const double height = accessory->frame().height();
    // Example: on a 320×480 screen the keyboard's y is 264, so a 44-point-high accessory goes at
    // (0, 220, 320, 44).
    accessory->setFrame(Rect(0, keyboard.y() - height, keyboard.width(), height));
    if (accessory->superview() != root) root->addSubview(accessory);
    accessoryShown() = accessory;
}

Value frameValue(Rect r) { return Array{r.x(), r.y(), r.width(), r.height()}; }

Rect hiddenKeyboardFrame() {
    const Size screen = Device::current().screenSize;
    // The same size as the up frame but starting at the screen's bottom edge, e.g. y 480 on a
    // 480-point screen.
    return Rect(0, screen.height, screen.width, kKeyboardHeight);
}

void postKeyboard(const char* will, const char* did, Rect begin, Rect end) {
    const Dict info{{kKeyboardFrameBeginUserInfoKey, frameValue(begin)},
                    {kKeyboardFrameEndUserInfoKey, frameValue(end)},
                    {kKeyboardAnimationDurationUserInfoKey, 0.25}};
    auto& center = NotificationCenter::defaultCenter();
    // Will and did go out back to back, with the same info and no sender.
    center.post(will, nullptr, info);
    center.post(did, nullptr, info);
}

// The keyboard came or went: the scroll views of the window take their offsets into range.
void settleScrollViews(const View& view) {
    for (const auto& subview : view.subviews()) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(subview)) scroll->settleOffset();
        // Recurses into every subview, so scroll views nested in others settle too.
        settleScrollViews(*subview);
    }
}

}  // namespace

bool Responder::isFirstResponder() const {
    auto view = FirstResponder::current();
    // Compared as Responder pointers, since this points to the Responder part, not the View.
    return view && dynamic_cast<const Responder*>(view.get()) == this;
}

std::shared_ptr<View> FirstResponder::current() { return holder().lock(); }

Rect FirstResponder::keyboardFrame() {
    const Size screen = Device::current().screenSize;
    return Rect(0, screen.height - kKeyboardHeight, screen.width, kKeyboardHeight);
}

bool FirstResponder::take(const std::shared_ptr<View>& view, const std::function<void()>& didTake) {
    if (!view || !dynamic_cast<Responder*>(view.get())) return false;
    auto previous = current();
    // Taking it again succeeds with no yield, callback or notification.
    if (previous == view) return true;
    // A refusing holder keeps the role; nothing has changed yet.
    if (previous && !dynamic_cast<Responder&>(*previous).yieldFirstResponder()) return false;
    holder() = view;
    // didTake may hand the role on, so the later steps check current() again.
    if (didTake) didTake();
    showAccessory();
    // Posts only when the keyboard was down; a handover between views posts nothing.
    if (!previous && current() == view) {
        // Captured before posting, so a listener that moves the view can be detected.
        const Rect placed = view->convertRectToWindow(view->bounds());
        postKeyboard(kKeyboardWillShowNotification, kKeyboardDidShowNotification, hiddenKeyboardFrame(),
                     keyboardFrame());
        // The screen moved its views on hearing of the keyboard, as a phone's screens do: they stay
        // where it put them.
        if (view->convertRectToWindow(view->bounds()) != placed) return true;
    }
    if (current() == view) revealCaret();
    return true;
}

void FirstResponder::resign(const View& view, const std::function<void()>& didResign) {
    // Compared by address; a call for any other view is a no-op.
    if (current().get() != &view) return;
    holder().reset();
    if (didResign) didResign();
    showAccessory();
    if (current()) return;  // the did-end step passed it on: the keyboard stays
    postKeyboard(kKeyboardWillHideNotification, kKeyboardDidHideNotification, keyboardFrame(), hiddenKeyboardFrame());
    // Only the resigning view's window settles; a view outside any window has none.
    if (const auto window = view.window(); window && !current()) settleScrollViews(*window);
}

void FirstResponder::revealCaret() {
    const auto view = current();
    if (!view) return;
    // Without a caret rect, the whole view is revealed.
    Rect rect = dynamic_cast<Responder&>(*view).caretRect().value_or(view->bounds());
    std::shared_ptr<View> holder = view;
    for (auto outer = view->superview(); outer; outer = outer->superview()) {
        // After this step rect is in outer's coordinates, which is the space scrollRectToVisible
        // on outer takes.
        rect = holder->convertRectToSuperview(rect);
        holder = outer;
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(outer)) scroll->scrollRectToVisible(rect, false);
    }
}

bool FirstResponder::endEditing(const View& root) {
    auto view = current();
    // No holder, or one outside root, leaves nothing to end, so the answer is success.
    if (!view || !view->isDescendantOf(&root)) return true;
    return dynamic_cast<Responder&>(*view).resignFirstResponder();
}

void FirstResponder::reset() {
    // Unlike resign, no callback or notification, but the accessory still comes down.
    holder().reset();
    showAccessory();
}

}  // namespace kit
