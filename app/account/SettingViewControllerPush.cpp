// The settings' five push switches, kept as one mask (PushSwitchMask.h).
#include "account/PushSwitchMask.h"
#include "account/SettingViewController.h"

#include "core/Localized.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "foundation/UserDefaults.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/Switch.h"

namespace {

bool deviceAllowsAlerts() {
    return push_mask::alertsAllowed(kit::Application::shared().enabledRemoteNotificationTypes());
}

}  // namespace

// A stored value that is no mask reads as none stored.
void SettingViewController::readPushSettings() {
    auto& defaults = kit::UserDefaults::standard();
    const kit::Value stored = defaults.objectForKey(push_mask::kDefaultsKey);
    const std::int64_t value = stored.integerValue();
    const bool present = !stored.isNull() && value >= 0 && value <= push_mask::kAllOn;
    confirmedMask_ = present ? static_cast<int>(value) : push_mask::kAbsent;
    _PushNortification_Set = confirmedMask_;
    PushNortificationSettings_ = push_mask::switchesOf(confirmedMask_);
    if (present && !deviceAllowsAlerts()) {
        PushNortificationSettings_ = push_mask::switchesOf(0);
        _PushNortification_Set = 0;
        sendPushNortificationSettingToAPI(0);
        defaults.setString("0", push_mask::kDefaultsKey);
        defaults.synchronize();
        confirmedMask_ = 0;
    }
}

void SettingViewController::Choise_Switch_Nortification(kit::Switch& sender) {
    const kit::Rect bounds = sender.bounds();
    _moreIndicator->setCenter(kit::Point{bounds.width() / 2, bounds.height() / 2});
    sender.addSubview(_moreIndicator);
    _moreIndicator->startAnimating();
    sender.setEnabled(false);
    const auto index = static_cast<std::size_t>(sender.tag());
    if (index < PushNortificationSettings_.size()) PushNortificationSettings_[index] = sender.isOn() ? "1" : "0";
    setSwitchON();
}

void SettingViewController::setSwitchON() {
    const int mask = push_mask::BinaryDataToDecimalData(PushNortificationSettings_);
    if (deviceAllowsAlerts() || mask == 0) {
        sendPushNortificationSettingToAPI(mask);
        _PushNortification_Set = mask;
        return;
    }
    kit::AlertView::create(localized("Tavelin's Push Notification is set to OFF on your device's own settings."),
                           localized("If you would like to get Tavelin push notice,you can go to setting screen and "
                                     "set Tavelin push notice on."),
                           {}, localized("Yes"))
        ->show();
    PushNortificationSettings_ = push_mask::switchesOf(0);
    removeMoreIndicator();
    setting_table_->reloadData();
}

void SettingViewController::sendPushNortificationSettingToAPI(int mask) {
    send("/user/modify", kit::Dict{{"push_list", std::to_string(mask)}},
         &SettingViewController::PushNortificationSettingDidReceivesData, "PushNortificationSettingDidReceivesData",
         &SettingViewController::PushNortificationSettingDidFailReceive, "PushNortificationSettingDidReceivesError");
}

void SettingViewController::PushNortificationSettingDidReceivesData(const kit::Notification& n) {
    if (!accepted(n)) {
        restoreConfirmedSwitches();
        return;
    }
    confirmedMask_ = _PushNortification_Set;
    auto& defaults = kit::UserDefaults::standard();
    defaults.setString(std::to_string(_PushNortification_Set), push_mask::kDefaultsKey);
    defaults.synchronize();
    removeMoreIndicator();
    setting_table_->reloadData();
    fadeOutLoadView();
}

void SettingViewController::PushNortificationSettingDidFailReceive(const kit::Notification& /*n*/) {
    uVConnectionDidReceivesError();
    restoreConfirmedSwitches();
}

// A switch never keeps a position the service has not confirmed.
void SettingViewController::restoreConfirmedSwitches() {
    PushNortificationSettings_ = push_mask::switchesOf(confirmedMask_);
    _PushNortification_Set = confirmedMask_;
    removeMoreIndicator();
    setting_table_->reloadData();
}

void SettingViewController::removeMoreIndicator() {
    _moreIndicator->stopAnimating();
    _moreIndicator->removeFromSuperview();
}
