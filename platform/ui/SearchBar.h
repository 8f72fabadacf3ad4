#pragma once
// A search bar: a search field and, while showsCancelButton, a cancel button, both subviews a
// screen may reach (screens retitle and enable the cancel button). Its delegate (weak) hears
// what the field does: should begin / did begin / should end / did end editing, the text
// changing (each accepted typed character, and clearing; not text set in code), the search
// button (return in the field) and the cancel button (its touch-up-inside). As on the platform,
// the cancel button is disabled when editing ends and enabled again when it begins. The subviews
// are in place once the bar is made by create() or put in a superview.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/BarStyle.h"
#include "ui/Button.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace kit {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& /*bar*/) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
    virtual bool searchBarShouldEndEditing(SearchBar& /*bar*/) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
    virtual void searchBarTextDidChange(SearchBar& /*bar*/, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
    virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

class SearchBar : public View {
public:
    explicit SearchBar(Rect frame = Rect(0, 0, 320, 44));
    static std::shared_ptr<SearchBar> create(Rect frame = Rect(0, 0, 320, 44));

    const std::string& text() const { return field_->text(); }
    void setText(std::string text) { field_->setText(std::move(text)); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

    bool becomeFirstResponder() { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() { return field_->resignFirstResponder(); }
    bool isFirstResponder() const { return field_->isFirstResponder(); }
    bool typeText(std::string_view text) { return field_->typeText(text); }  // the driver's hands

    void layoutSubviews() override;

protected:
    void didMoveToSuperview() override;

private:
    class FieldBridge;
    void placeSubviews();  // the field, and the cancel button while shown, as subviews

    std::shared_ptr<FieldBridge> bridge_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancelButton_;
    bool showsCancelButton_ = false;
    BarStyle barStyle_ = BarStyle::Default;
    std::optional<Color> tintColor_;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace kit
