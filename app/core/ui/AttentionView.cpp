/*
 * Fills an error panel body and points its buttons at a host. create builds the fixed white
 * rounded content once; setAlertMode then only rewrites the texts, moves the Reload button and
 * shows or hides Cancel, so it can be called again on the same view. The host is kept weakly, so
 * isHostedBy turns false once the host is gone.
 */
#include "core/ui/AttentionView.h"

#include "core/Localized.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/TitledButton.h"
#include "ui/Button.h"
#include "ui/Label.h"

std::shared_ptr<AttentionView> AttentionView::create(kit::Rect frame) {
    auto view = std::make_shared<AttentionView>(frame);
    view->build();
    return view;
}

// The content is laid out at fixed coordinates, not from the view's frame, so the view's own size
// does not move it.
void AttentionView::build() {
    auto content = kit::View::create(kit::Rect(0, 0, 320, 251));
    content->setBackgroundColor(kit::Color::white());
    content->layer().cornerRadius = 10;

    titleLabel_ = kit::Label::create(kit::Rect(20, 20, 280, 30));
    titleLabel_->setFont(kit::Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    detailLabel_ = kit::Label::create(kit::Rect(20, 60, 280, 110));
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setFont(kit::Font::systemFont(14));
    // Both buttons start side by side at y 190; setAlertMode moves the Reload one when Cancel is
    // hidden.
    reloadButton_ = artworkButton(kit::Rect(164, 190, 139, 41), "about_icon_button.png");
    closeButton_ = artworkButton(kit::Rect(17, 190, 139, 41), "about_icon_button.png");

    content->addSubview(titleLabel_);
    content->addSubview(detailLabel_);
    content->addSubview(reloadButton_);
    content->addSubview(closeButton_);
    addSubview(content);
}

void AttentionView::setAlertMode(ErrorPanelMode mode, const std::shared_ptr<ErrorAlertHost>& host,
                                 const std::string& message) {
    host_ = host;
    if (mode == ErrorPanelMode::ConnectionFailed) {
        titleLabel_->setText(localized("Communication failed."));
        detailLabel_->setText(
            localized("We're afraid to ask you but please check your connection status and try again."));
        reloadButton_->setFrame(kit::Rect(164, 190, 139, 41));
        reloadButton_->setTitle(localized("Reload"), kit::ControlStateNormal);
        closeButton_->setHidden(false);
        closeButton_->setTitle(localized("Cancel"), kit::ControlStateNormal);
        // Without a host the buttons get no target, and tapping them does nothing.
        if (host) {
            reloadButton_->addTarget(host, &ErrorAlertHost::Push_ErrorAlertReloadButton, kit::ControlEventTouchUpInside);
            closeButton_->addTarget(host, &ErrorAlertHost::Push_ErrorAlertCloseButton, kit::ControlEventTouchUpInside);
        }
    } else if (mode == ErrorPanelMode::ServiceMessage) {
        titleLabel_->setText(localized("Error"));
        detailLabel_->setText(localized(message));
        // (320 − 139) / 2 ≈ 90: the lone Close button is centred in the content.
        reloadButton_->setFrame(kit::Rect(90, 190, 139, 41));
        reloadButton_->setTitle(localized("Close"), kit::ControlStateNormal);
        closeButton_->setHidden(true);
        if (host)
            reloadButton_->addTarget(host, &ErrorAlertHost::Push_ErrorAlertCloseButton, kit::ControlEventTouchUpInside);
    }
}
