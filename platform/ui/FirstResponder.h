#pragma once
// The first responder: at most one view (a text field or text view) takes keyboard input at a
// time. When a view takes it while none holds it, the keyboard shows: after the view's own
// did-begin step the centre posts UIKeyboardWillShowNotification then
// UIKeyboardDidShowNotification. When the holder gives it up with no successor the keyboard
// hides: after its did-end step, UIKeyboardWillHideNotification then
// UIKeyboardDidHideNotification. Passing it from one view to another keeps the keyboard up and
// posts nothing. userInfo holds the frames, each [x, y, width, height] in screen points:
// UIKeyboardFrameBeginUserInfoKey and UIKeyboardFrameEndUserInfoKey (the keyboard is the bottom
// 216 points of Device::current().screenSize when up, just below the screen when down), and
// UIKeyboardAnimationDurationUserInfoKey (0.25). The holder's input accessory view rides on the
// keyboard: while the keyboard is up it lies in the holder's window, the width of the screen,
// right above the keyboard, and leaves it when the keyboard goes or another view takes over.
// The holder's caret stays in sight: when it takes over and as it changes (revealCaret), every
// scroll view it lies in scrolls the caret out from under the keyboard; when the keyboard goes,
// the window's scroll views settle their offsets into their new range. A screen that moves its
// views on the keyboard's coming is their one mover: when the showing notifications moved the
// holder, the keyboard's coming scrolls nothing more.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Geometry.h"
#include "ui/View.h"

namespace kit {

inline constexpr const char* kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* kKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* kKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* kKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr double kKeyboardHeight = 216;

// A view that can take the keyboard.
class Responder {
public:
    virtual ~Responder() = default;
    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    bool isFirstResponder() const;
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    // Where the caret is, in the view's coordinates; none: the whole view.
    virtual std::optional<Rect> caretRect() const { return std::nullopt; }

protected:
    // Another responder is taking over: refuse (false, e.g. the delegate will not end editing),
    // or end editing and give way (true). The keyboard stays up.
    virtual bool yieldFirstResponder() = 0;
    friend class FirstResponder;
};

class FirstResponder {
public:
    static std::shared_ptr<View> current();
    static bool isKeyboardVisible() { return current() != nullptr; }
    static Rect keyboardFrame();  // where the keyboard is when up

    // `view` (a Responder) takes over; the holder yields first (false when it refuses).
    // `didTake` runs once `view` holds it, before any keyboard notification.
    static bool take(const std::shared_ptr<View>& view, const std::function<void()>& didTake);
    // `view` gives it up; `didResign` runs before the keyboard notifications. Nothing when `view`
    // does not hold it.
    static void resign(const View& view, const std::function<void()>& didResign);
    // The holder resigns when it is `root` or inside it; false when it refused.
    static bool endEditing(const View& root);
    // Scrolls the holder's caret into sight in each scroll view around it, innermost first.
    static void revealCaret();

    static void reset();  // for tests: forgets the holder, posting nothing
};

}  // namespace kit
