/*
 * Declares the page. The caller sets the icon id and icon before pushing it, and the icon must be
 * set before the view loads because viewDidLoad copies it then. The action methods are public
 * because the buttons and the bar item target them. The view pointers stay null until loadView
 * runs.
 */
#pragma once
// The web-address page of the shortcut set-up: a one-line address typed (the return key closes the
// keyboard), pasted from the general pasteboard or cleared. "Done" hands it, unchanged, to the
// confirmation page.
#include <cstdint>
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "ui/TextView.h"

namespace kit {
class BarButtonItem;
class Button;
class Label;
}  // namespace kit

class UVIcon;

class LinkIconToURLViewController final : public UVBaseViewController, public kit::TextViewDelegate {
public:
    static std::shared_ptr<LinkIconToURLViewController> create() {
        return std::make_shared<LinkIconToURLViewController>();
    }

    std::int64_t iconID() const { return IconID_; }
    void setIconID(std::int64_t id) { IconID_ = id; }
    const std::shared_ptr<UVIcon>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<UVIcon> icon) { icon_ = std::move(icon); }

    const std::shared_ptr<kit::TextView>& url_field_() const { return url_field_field_; }
    const std::shared_ptr<kit::Label>& url_label_() const { return url_label_field_; }
    const std::shared_ptr<kit::Button>& pasteButton() const { return _pasteButton; }
    const std::shared_ptr<kit::Button>& clearButton() const { return _clearButton; }

    void pushPostButton(kit::BarButtonItem& sender);
    void PushPasteButton(kit::Button& sender);
    void PushClearButton(kit::Button& sender);
    void pushAlert();

private:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    bool textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                         const std::string& replacement) override;

    std::int64_t IconID_ = 0;
    std::shared_ptr<UVIcon> icon_;
    // The icon as it was at viewDidLoad, which is the one "Done" hands on.
    std::shared_ptr<UVIcon> iconAtLoad_;
    // Created in loadView.
    std::shared_ptr<kit::TextView> url_field_field_;
    std::shared_ptr<kit::Label> url_label_field_;
    std::shared_ptr<kit::Button> _pasteButton;
    std::shared_ptr<kit::Button> _clearButton;
};
