/*
 * Lays out the maintenance screen on white: a fixed bold notice, an empty time label for the
 * caller to fill, and a retry button whose target the caller adds. create runs build right after
 * construction, so the label and button exist before any accessor is used.
 */
#include "core/ui/MaintenanceView.h"

#include "foundation/Bundle.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

std::shared_ptr<MaintenanceView> MaintenanceView::create(kit::Rect frame) {
    auto view = std::make_shared<MaintenanceView>(frame);
    view->build();
    return view;
}

void MaintenanceView::build() {
    const kit::Bundle& bundle = kit::Bundle::main();
    setBackgroundColor(kit::Color::white());

    auto notice = kit::Label::create(kit::Rect(20, 150, 280, 60), bundle.localizedString("Now under maintenance."));
    // Zero lines lets the localized notice wrap within its 60-point height.
    notice->setNumberOfLines(0);
    notice->setTextAlignment(kit::TextAlignment::Center);
    notice->setFont(kit::Font::boldSystemFont(17));
    addSubview(notice);

    timeLabel_ = kit::Label::create(kit::Rect(20, 215, 280, 30));
    timeLabel_->setTextAlignment(kit::TextAlignment::Center);
    addSubview(timeLabel_);

    retryButton_ = kit::Button::create(kit::ButtonType::Custom, kit::Rect(90, 270, 139, 41));
    retryButton_->setBackgroundImage(kit::Image::imageNamed("about_icon_button.png"));
    retryButton_->setTitle(bundle.localizedString("Reload"));
    retryButton_->setTitleColor(kit::Color::white());
    addSubview(retryButton_);
}
