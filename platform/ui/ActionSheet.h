#pragma once
// An action sheet: a title and a column of buttons rising from the bottom of a view. Buttons are
// numbered destructive first (when there is one), then the others in order, then cancel last;
// cancelButtonIndex and destructiveButtonIndex may be set again later (-1: none). The delegate
// (weak, may be none) hears of a pressed button through actionSheetClickedButtonAtIndex, then will
// and did dismiss. ActionSheet::shownSheets() lists the sheets on screen, the front-most last.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ChoiceView.h"

namespace kit {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*sheet*/, int /*buttonIndex*/) {}
};

class ActionSheet : public ChoiceView {
public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles);
    static std::shared_ptr<ActionSheet> create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate = {},
                                               std::optional<std::string> cancelButtonTitle = std::nullopt,
                                               std::optional<std::string> destructiveButtonTitle = std::nullopt,
                                               const std::vector<std::string>& otherButtonTitles = {});

    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    int destructiveButtonIndex() const { return destructiveButtonIndex_; }
    void setDestructiveButtonIndex(int index) { destructiveButtonIndex_ = index; }

    // Lays the sheet along the bottom of `view` (a window or any view) and puts it on the shown list.
    void showInView(const std::shared_ptr<View>& view);
    // Shown over the tab bar: in the tab bar's window, or its superview when it has no window.
    void showFromTabBar(const std::shared_ptr<View>& tabBar);

    static std::vector<std::shared_ptr<ActionSheet>> shownSheets();

    void describe(Dict& out) const override;  // adds "destructive" when there is one

private:
    void clickedButtonAtIndex(int index) override;
    void willDismissWithButtonIndex(int index) override;
    void didDismissWithButtonIndex(int index) override;

    std::weak_ptr<ActionSheetDelegate> delegate_;
    int destructiveButtonIndex_ = -1;
};

}  // namespace kit
