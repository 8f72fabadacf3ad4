#pragma once
// A one-line text input. Its delegate (weak) is asked what the platform asks: should begin
// editing before the field becomes first responder, should end before it gives that up, should
// change characters in a range (UTF-16 units) before each typed character, should return when the
// return key is pressed, should clear for the clear button. Text set in code asks nothing and
// sends nothing. typeText() types as a person does: the field first becomes first responder
// (nothing is typed when it cannot), then takes the text one character at a time at its end: a
// refused character is dropped, an accepted one changes the text and sends EditingChanged, "\n"
// presses return, and typing stops once the field is no longer first responder. A return the
// delegate accepts sends EditingDidEndOnExit, and when that event has targets the field resigns.
// Beginning and ending editing send EditingDidBegin and EditingDidEnd. A disabled field cannot
// become first responder.
#include <memory>
#include <string>
#include <string_view>

#include "ui/Control.h"
#include "ui/FirstResponder.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/TextInputTraits.h"
#include "ui/TextUnits.h"

namespace kit {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*field*/) {}
    virtual bool textFieldShouldChangeCharactersInRange(TextField& /*field*/, TextRange /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
    virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control, public Responder, public TextInputTraits {
public:
    using Control::Control;
    static std::shared_ptr<TextField> create(Rect frame = {}) { return std::make_shared<TextField>(frame); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) { clearButtonMode_ = mode; }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing() const { return isFirstResponder(); }

    // The driver's hands. typeText and deleteBackward are false when the field could not become
    // first responder; clear() is false when the delegate refused. deleteBackward removes the last
    // character as a person sees it (characterBefore), as the delete key does, when the delegate
    // allows it.
    bool typeText(std::string_view text);
    bool deleteBackward();
    void pressReturn();
    bool clear();

    void describe(Dict& out) const override;  // "text" (dots when secure), "placeholder", "editing"

protected:
    bool yieldFirstResponder() override;

private:
    void endEditing();

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::named("Helvetica", 12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace kit
