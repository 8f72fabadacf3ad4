#pragma once
// A multi-line text input. Its delegate (weak) is asked should begin editing before the view
// becomes first responder and should change text in range before every change, and told did
// begin, did change and did end. "\n" is text like any other: the delegate decides (screens
// refuse it and close the keyboard). Text set in code asks nothing and tells nothing, and moves
// the selection to its end. typeText() types as a person does: first responder first (nothing is
// typed when it cannot be), then one character at a time in place of the selection; typing stops
// once the view is no longer first responder. paste() puts a whole text in one change. A view
// that is not editable cannot become first responder. The content size is the text's size
// within the width less 16 points, plus 16 points of height. The placeholder is drawn in grey in
// place of the text while the text is empty.
#include <memory>
#include <string>
#include <string_view>

#include "ui/FirstResponder.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/TextInputTraits.h"
#include "ui/TextUnits.h"
#include "ui/View.h"

namespace kit {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*view*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*view*/) {}
    virtual bool textViewShouldChangeTextInRange(TextView& /*view*/, TextRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView& /*view*/) {}
};

class TextView : public View, public Responder, public TextInputTraits {
public:
    using View::View;
    static std::shared_ptr<TextView> create(Rect frame = {}) { return std::make_shared<TextView>(frame); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = std::move(font); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    TextRange selectedRange() const { return selectedRange_; }
    void setSelectedRange(TextRange range);  // clamped to the text
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    std::optional<Rect> caretRect() const override;  // the line the caret is on
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    Size contentSize() const;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing() const { return isFirstResponder(); }

    // The driver's hands; false when the view could not become first responder. deleteBackward
    // removes the selection, or else the character as a person sees it before the caret
    // (characterBefore), as the delete key does.
    bool typeText(std::string_view text);
    bool deleteBackward();
    bool paste(std::string_view text);

    void describe(Dict& out) const override;  // "text", "placeholder" while shown, "editing"

protected:
    bool yieldFirstResponder() override;

private:
    void replaceSelection(const std::string& replacement);
    void endEditing();

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::named("Helvetica", 12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    bool scrollEnabled_ = true;
    TextRange selectedRange_;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace kit
