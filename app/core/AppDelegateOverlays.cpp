// The application delegate's overlays over the whole window: maintenance view, error panel,
// download overlay and spinner. Each is a direct subview of the window, found again by its tag.
#include "core/AppDelegate.h"

#include <utility>

#include "core/AppSettings.h"
#include "core/LocaleHelpers.h"
#include "core/Localized.h"
#include "core/UVConnection.h"
#include "core/ui/AttentionView.h"
#include "core/ui/DownloadOverlayHost.h"
#include "core/ui/ErrorAlertHost.h"
#include "core/ui/MaintenanceView.h"
#include "core/ui/UVBaseViewController.h"
#include "core/ui/UVNavigationController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Animation.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

// Length of both the error panel's fade in and its fade out.
constexpr double kPanelFadeSeconds = 0.5;

// Searches only the window's direct subviews, in order, and returns the first one carrying the
// tag, or null when none does.
std::shared_ptr<kit::View> overlay(const kit::Window& window, int tag) {
    for (const auto& view : window.subviews())
        if (view->tag() == tag) return view;
    return nullptr;
}

// Nothing happens when no subview carries the tag, and only the first match is removed.
void removeOverlay(const kit::Window& window, int tag) {
    if (auto view = overlay(window, tag)) view->removeFromSuperview();
}

}  // namespace

void AppDelegate::showMaintenanceView(const std::string& endText) {
    // The device model decides the height: a model name containing iPhone5 gets 640, any other
    // model 480.
    const double height = getDeviceModel().find("iPhone5") != std::string::npos ? 640 : 480;
    maintenanceView_->setFrame(kit::Rect(0, 0, 320, height));
    maintenanceView_->setTag(kMaintenanceViewTag);
    window_->addSubview(maintenanceView_);  // to the front when already shown
    maintenanceView_->timeLabel()->setText(endText);
}

void AppDelegate::removeMaintenanceView() { removeOverlay(*window_, kMaintenanceViewTag); }

std::optional<std::string> AppDelegate::maintenanceText() const {
    // Answers only while a view with the maintenance tag is on the window, and then reads the
    // label's text.
    if (!overlay(*window_, kMaintenanceViewTag)) return std::nullopt;
    return maintenanceView_->timeLabel()->text();
}

void AppDelegate::pushGotTopButton(kit::Button& /*sender*/) {
    // Asks for ten top contents. A reply goes to TopContentsDidReceive and a failure goes to
    // uVConnectionDidFailReceive, which does nothing.
    UVConnection::instance().sendRequest(AppSettings::shared().apiURL("/top/contents"),
                                         kit::Dict{{"contents_limit", "10"}}, strongSelf<AppDelegate>(),
                                         &AppDelegate::TopContentsDidReceive, "TopContentsDidReceive",
                                         &AppDelegate::uVConnectionDidFailReceive, "TopContentsDidFailReceivee");
}

void AppDelegate::TopContentsDidReceive(const kit::Notification& n) {
    // A reply that is not a dictionary is dropped without any change.
    const kit::Value reply = UVConnection::instance().connectionAnalyzeWithNotification(n);
    const kit::Dict* members = reply.asDict();
    if (!members) return;
    // A "mainte" value of 1 means maintenance goes on, so an alert is shown and the tabs stay as
    // they are.
    if ((*members)["mainte"].integerValue() == 1) {
        kit::AlertView::create(localized("Error"), localized("System maintenance is not over yet."), {},
                               localized("Yes"))
            ->show();
        return;
    }
    // Otherwise the first tab's stack goes back to its root screen and the first tab is selected.
    firstNavigation_->popToRootViewController(true);
    tabBarController_->setSelectedIndex(0);
}

void AppDelegate::uVConnectionDidFailReceive(const kit::Notification& /*n*/) {}

namespace {

// A screen of the application whose view is in no window: covered, in another tab, or gone.
bool isAway(ErrorAlertHost& host) {
    // Only a UVBaseViewController can be away, and any other host counts as present. isViewLoaded
    // is checked first, so an unloaded screen counts as away without its view being touched.
    auto* screen = dynamic_cast<UVBaseViewController*>(&host);
    return screen && !(screen->isViewLoaded() && screen->view()->window());
}

}  // namespace

void AppDelegate::errorAlertViewHidden(bool hidden, ErrorPanelMode mode, const std::shared_ptr<ErrorAlertHost>& host,
                                       const std::string& message) {
    // A panel asked for while its host is away is kept, replacing any panel kept earlier, and
    // showKeptErrorPanelOf shows it when that host is back.
    if (!hidden && host && isAway(*host)) {
        keptPanel_ = {host, mode, message};
        return;
    }
    auto shownPanel = overlay(*window_, kErrorPanelTag);
    auto shownDim = overlay(*window_, kErrorDimViewTag);
    if (hidden) {
        // Hiding when no panel is up does nothing.
        if (!shownPanel) return;
        // The fade ends by removing these two views, not whatever carries their tags by then.
        kit::animate(
            kPanelFadeSeconds, [shownPanel] { shownPanel->setAlpha(0); },
            [panel = std::weak_ptr<kit::View>(shownPanel), dim = std::weak_ptr<kit::View>(shownDim)](bool) {
                // The captures are weak, so a view already released by then is skipped.
                for (const auto& view : {panel.lock(), dim.lock()})
                    if (view) view->removeFromSuperview();
            },
            kit::AnimationOptionAllowUserInteraction);
        return;
    }
    // One panel at a time: a panel shown or fading in stays. One fading out gives way at once, so
    // that a failure arriving meanwhile is still shown.
    const bool fadingOut = shownPanel && shownPanel->alpha() == 0;
    // For example, a dim that is up with its panel at alpha 1 ends the call here. With the panel
    // at alpha 0, both views are removed and built again.
    if (shownDim && !fadingOut) return;
    if (shownPanel) shownPanel->removeFromSuperview();
    if (shownDim) shownDim->removeFromSuperview();
    // The dim covers the window's whole bounds in black at 0.6 alpha, under the panel.
    const kit::Rect bounds = window_->bounds();
    auto dim = kit::View::create(kit::Rect(0, 0, bounds.width(), bounds.height()));
    dim->setBackgroundColor(kit::Color::black());
    dim->setAlpha(0.6);
    dim->setTag(kErrorDimViewTag);
    window_->addSubview(dim);

    // The panel is 320 by 251, centred on the window, and fades in from alpha 0 to 1.
    auto panel = AttentionView::create(kit::Rect(0, 0, 320, 251));
    panel->setCenter({bounds.midX(), bounds.midY()});
    panel->setTag(kErrorPanelTag);
    // The panel is given the host and message, and its buttons act on that host.
    panel->setAlertMode(mode, host, message);
    panel->setAlpha(0);
    window_->addSubview(panel);
    kit::animate(kPanelFadeSeconds, [panel] { panel->setAlpha(1); }, {}, kit::AnimationOptionAllowUserInteraction);
}

void AppDelegate::hideErrorPanelOf(const ErrorAlertHost& host) {
    const auto panel = std::dynamic_pointer_cast<AttentionView>(overlay(*window_, kErrorPanelTag));
    // Only a panel whose host is `host` is hidden, so a panel belonging to another screen stays.
    if (panel && panel->isHostedBy(host)) errorAlertViewHidden(true, ErrorPanelMode::None, nullptr, "");
}

void AppDelegate::showKeptErrorPanelOf(const ErrorAlertHost& host) {
    const auto kept = keptPanel_.host.lock();
    // Only the host the panel was kept for takes it. Once that host is gone, the lock gives null
    // and no host matches.
    if (kept.get() != &host) return;
    // The kept panel is cleared before it is shown, so it is handed over once; a host that is
    // still away keeps it again.
    const KeptPanel panel = std::exchange(keptPanel_, {});
    errorAlertViewHidden(false, panel.mode, kept, panel.message);
}

void AppDelegate::showWallpaperDownloadView(bool show, const std::shared_ptr<DownloadOverlayHost>& host) {
    if (!show) {
        // Hiding does nothing when no dim is up. Otherwise the dim, the close button and the
        // spinner all go.
        if (!overlay(*window_, kDownloadDimViewTag)) return;
        removeOverlay(*window_, kDownloadDimViewTag);
        removeOverlay(*window_, kDownloadCloseButtonTag);
        removeOverlay(*window_, kWindowSpinnerTag);
        return;
    }
    auto dim = kit::View::create(window_->bounds());
    dim->setBackgroundColor(kit::Color::rgba(0, 0, 0, 0.5));
    dim->setTag(kDownloadDimViewTag);
    window_->addSubview(dim);

    auto close = kit::Button::create(kit::ButtonType::Custom, kit::Rect(285, 25, 30, 30));
    close->setBackgroundImage(kit::Image::imageNamed("batsu.png"));
    close->setTag(kDownloadCloseButtonTag);
    if (host)
        close->addTarget(host, &DownloadOverlayHost::pushWPDownLoadViewCloseButton, kit::ControlEventTouchUpInside);
    // The close button is added after the dim, so it sits above it. Without a host the button
    // calls nothing.
    window_->addSubview(close);
}

void AppDelegate::hideCloseButton() {
    // Starts a spinner only when none is up yet, then takes the close button away.
    if (!overlay(*window_, kWindowSpinnerTag)) showIndicator();
    removeOverlay(*window_, kDownloadCloseButtonTag);
}

void AppDelegate::showIndicator() {
    // Each call adds a new spinner, tagged so that hiding the download overlay removes it.
    auto spinner = kit::ActivityIndicatorView::create(kit::ActivityIndicatorStyle::WhiteLarge);
    const kit::Rect bounds = window_->bounds();
    spinner->setCenter({bounds.width() / 2, bounds.height() / 2});
    spinner->setTag(kWindowSpinnerTag);
    spinner->startAnimating();
    window_->addSubview(spinner);
}
