/*
 * Builds the separate parts of the menu title bar with fixed frames, and wires the all button to
 * the home screen.
 */
#include "home/MenuTitleBar.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace menu_title_bar {
namespace {

std::shared_ptr<kit::ImageView> pictureView(const char* name, kit::Rect frame) {
    auto view = kit::ImageView::create(frame);
    view->setImage(kit::Image::imageNamed(name));
    return view;
}

}  // namespace

std::shared_ptr<kit::ImageView> makeBar(double width) { return pictureView("top_menu_bar.png", {0, 0, width, 40}); }

std::shared_ptr<kit::ImageView> makeArrow(const char* image) { return pictureView(image, {6, 10, 21, 21}); }

std::shared_ptr<kit::Button> makeAllButton(double width) {
    // At x = width − 45 the 44-wide button leaves a one-point margin on the right; on a bar 320
    // wide it spans 275 to 319.
    auto button = kit::Button::create(kit::ButtonType::Custom, {width - 45, 3, 44, 33});
    button->setBackgroundImage(kit::Image::imageNamed("top_to_all.png"));
    button->setTitle(kit::Bundle::main().localizedString("All"));  // what its picture reads
    button->setTag(kAllButtonTag);
    return button;
}

std::shared_ptr<kit::Label> makeTitleLabel() {
    auto label = kit::Label::create({32, 10, 205, 21});
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::white());
    label->setFont(kit::Font::boldSystemFont(17));
    return label;
}

void wireAllButton(kit::Button& allButton, const std::shared_ptr<HomeRowTarget>& mainView,
                   HomeRowTarget::Action action) {
    // Clearing first means rewiring a reused bar replaces the old action instead of adding a
    // second one. A null mainView leaves the button with no action.
    allButton.removeAllTargets();
    if (mainView) allButton.addTarget(mainView, action, kit::ControlEventTouchUpInside);
}

}  // namespace menu_title_bar
