// The settings' five push switches, kept as one mask (PushSwitchMask.h). One change is in flight at
// a time: the switches stay disabled until its reply, which confirms the mask that request carried,
// also when the screen is covered or gone by then.
#include "core/ActionRequest.h"
#include "account/PushSwitchMask.h"
#include "account/SettingSegmentedCell.h"
#include "account/SettingViewController.h"

#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/UserDefaults.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Switch.h"

namespace {

// Whether the device's enabled remote notification types let any switch be on.
bool deviceAllowsAlerts() {
    return push_mask::alertsAllowed(kit::Application::shared().enabledRemoteNotificationTypes());
}

// Writes the mask as a decimal string (mask 5 becomes "5"). It is called after the service
// confirms, or when load forces the mask to 0.
void storeConfirmedMask(int mask) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(std::to_string(mask), push_mask::kDefaultsKey);
    defaults.synchronize();
}

}  // namespace

// A stored value that is no mask reads as none stored.
void SettingViewController::readPushSettings() {
    const kit::Value stored = kit::UserDefaults::standard().objectForKey(push_mask::kDefaultsKey);
    const std::int64_t value = stored.integerValue();
    // A null value, or one outside 0 to kAllOn, counts as nothing stored, and confirmedMask_
    // becomes push_mask::kAbsent.
    const bool present = !stored.isNull() && value >= 0 && value <= push_mask::kAllOn;
    confirmedMask_ = present ? static_cast<int>(value) : push_mask::kAbsent;
    PushNortificationSettings_ = push_mask::switchesOf(confirmedMask_);
    // When a mask is stored but the device blocks alerts, every switch is turned off, 0 is sent,
    // and 0 is stored at once without waiting for the reply.
    if (present && !deviceAllowsAlerts()) {
        PushNortificationSettings_ = push_mask::switchesOf(0);
        sendPushNortificationSettingToAPI(0);
        storeConfirmedMask(0);
        confirmedMask_ = 0;
    }
}

void SettingViewController::Choise_Switch_Nortification(kit::Switch& sender) {
    const kit::Rect bounds = sender.bounds();
    _moreIndicator->setCenter(kit::Point{bounds.width() / 2, bounds.height() / 2});
    sender.addSubview(_moreIndicator);
    _moreIndicator->startAnimating();
    sender.setEnabled(false);
    // The switch's tag is its position in PushNortificationSettings_. With a tag out of range the
    // list is left unchanged, yet the current mask is still sent.
    const auto index = static_cast<std::size_t>(sender.tag());
    if (index < PushNortificationSettings_.size()) PushNortificationSettings_[index] = sender.isOn() ? "1" : "0";
    setSwitchON();
}

void SettingViewController::setSwitchON() {
    // Builds the mask from the "0"/"1" list. Turning every switch off (mask 0) is always sent. Any
    // other mask is sent only if the device allows alerts. Otherwise the switches are reset to off
    // locally and no request is made.
    const int mask = push_mask::BinaryDataToDecimalData(PushNortificationSettings_);
    if (deviceAllowsAlerts() || mask == 0) {
        sendPushNortificationSettingToAPI(mask);
        return;
    }
    showLocalizedAlert("Tavelin's Push Notification is set to OFF on your device's own settings.",
                       "If you would like to get Tavelin push notice,you can go to setting screen and set Tavelin "
                       "push notice on.",
                       "Yes");
    PushNortificationSettings_ = push_mask::switchesOf(0);
    removeMoreIndicator();
    setting_table_->reloadData();
}

void SettingViewController::sendPushNortificationSettingToAPI(int mask) {
    setPushChangeInFlight(true);
    // The screen is captured weakly, so the request does not keep it alive. `mask` is captured so
    // that the reply confirms the mask this request carried, not whatever the switches show by
    // then.
    const std::weak_ptr<SettingViewController> screen = strongSelf<SettingViewController>();
    ActionRequest::send(
        "/user/modify", kit::Dict{{"push_list", std::to_string(mask)}}, "PushNortificationSettingDidReceivesData",
        [screen, mask](const kit::Notification& n) { PushNortificationSettingDidReceivesData(screen.lock(), n, mask); },
        "PushNortificationSettingDidReceivesError",
        [screen](const kit::Notification&) { PushNortificationSettingDidFailReceive(screen.lock()); });
}

void SettingViewController::PushNortificationSettingDidReceivesData(const std::shared_ptr<SettingViewController>& screen,
                                                                    const kit::Notification& n, int mask) {
    const kit::Dict* reply = successfulReply(
        UVConnection::instance().connectionAnalyzeWithNotification(n), [] { showConnectionFailedAlert(""); },
        [](const std::string& message) { showLocalizedAlert("Error", message, "OK"); });
    // The confirmed mask is stored even when the screen is gone; the screen, if it still exists,
    // is told either way.
    if (reply) storeConfirmedMask(mask);
    if (screen) screen->pushChangeEnded(reply ? std::optional<int>(mask) : std::nullopt);
}

void SettingViewController::PushNortificationSettingDidFailReceive(const std::shared_ptr<SettingViewController>& screen) {
    showConnectionFailedAlert("");
    if (screen) screen->pushChangeEnded(std::nullopt);
}

// A switch never keeps a position the service has not confirmed.
void SettingViewController::pushChangeEnded(std::optional<int> confirmed) {
    // Without a confirmation the switches return to the old mask. For example, with 3 confirmed
    // and a failed request for 7, they show 3 again.
    if (confirmed) confirmedMask_ = *confirmed;
    PushNortificationSettings_ = push_mask::switchesOf(confirmedMask_);
    setPushChangeInFlight(false);
    removeMoreIndicator();
    setting_table_->reloadData();
    fadeOutLoadView();
}

void SettingViewController::setPushChangeInFlight(bool inFlight) {
    pushChangeInFlight_ = inFlight;
    // Only cells the table returns as SettingSegmentedCell are enabled or disabled; any other row
    // is skipped.
    for (int row = 0; row < push_mask::kSwitches; ++row)
        if (auto cell = std::dynamic_pointer_cast<SettingSegmentedCell>(
                setting_table_->cellForRowAtIndexPath({kPush, row})))
            cell->cell_segmented_controller_()->setEnabled(!inFlight);
}

void SettingViewController::removeMoreIndicator() {
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
}
