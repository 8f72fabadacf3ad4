#pragma once
// The mail sign-up: an address and a password (twice, at most 15 characters). "/account/check"
// must find the address free; then the type "new" pushes the profile step holding address and
// password (nothing stored yet), any other type ("add", from the settings) sends
// "/account/create" for the signed-in user and goes one screen back.
#include <array>
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/TextField.h"

namespace kit {
class Button;
class Label;
class ScrollView;
}  // namespace kit

class TavelinAccountRegistViewController final : public UVBaseViewController, public kit::TextFieldDelegate {
public:
    static std::shared_ptr<TavelinAccountRegistViewController> create() {
        return std::make_shared<TavelinAccountRegistViewController>();
    }

    void setType(std::string type) { _type = std::move(type); }
    const std::string& type() const { return _type; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout actions.
    void pushRegistrationButton(kit::Button& sender);
    void pushPrivacyPolicyButton(kit::Button& sender);
    void pushAboutConpanyButton(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);

    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldBeginEditing(kit::TextField& field) override;

    void TVAccountCheckDidReceivesData(const kit::Notification& n);
    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    const std::shared_ptr<kit::TextField>& mailField() const { return r_mail_field_; }
    const std::shared_ptr<kit::TextField>& passwordField() const { return r_password_field_; }
    const std::shared_ptr<kit::TextField>& passCheckField() const { return r_pass_check_field_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return Main_ScrollView_; }
    const std::shared_ptr<kit::Button>& registButton() const { return RegistButton_; }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }

private:
    std::array<std::shared_ptr<kit::TextField>, 3> fields() const {
        return {r_mail_field_, r_password_field_, r_pass_check_field_};
    }
    // A reply with status 1, or nothing after the alert its refusal or unreadability shows.
    const kit::Dict* acceptedReply(const kit::Notification& n, kit::Value& analyzed);

    std::shared_ptr<kit::TextField> r_mail_field_;
    std::shared_ptr<kit::TextField> r_password_field_;
    std::shared_ptr<kit::TextField> r_pass_check_field_;
    std::shared_ptr<kit::ScrollView> Main_ScrollView_;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::Button> RegistButton_;
    std::shared_ptr<kit::Label> description_label_;
    std::shared_ptr<kit::View> keyboardBar_;
    std::string _type;
};
