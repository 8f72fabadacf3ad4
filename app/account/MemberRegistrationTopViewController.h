#pragma once
// An older mail sign-up form that no screen opens: the address twice and a password, checked on
// the device only, then the profile step with the address and password and no account type. Its
// Facebook button signs Facebook out after a confirmation, or starts a sign-in.
#include <array>
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"

namespace kit {
class Button;
class ScrollView;
}  // namespace kit

class MemberRegistrationTopViewController final : public UVBaseViewController,
                                                   public kit::TextFieldDelegate,
                                                   public kit::AlertViewDelegate {
public:
    static constexpr int kLogoutAlertTag = 3;

    static std::shared_ptr<MemberRegistrationTopViewController> create() {
        return std::make_shared<MemberRegistrationTopViewController>();
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Layout actions.
    void pushRegistrationButton(kit::Button& sender);
    void pushFacebookButton(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);

    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldBeginEditing(kit::TextField& field) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    const std::shared_ptr<kit::TextField>& mailField() const { return r_mail_field_; }
    const std::shared_ptr<kit::TextField>& passwordField() const { return r_password_field_; }
    const std::shared_ptr<kit::TextField>& mailCheckField() const { return r_mail_check_field_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return Main_ScrollView_; }

private:
    std::array<std::shared_ptr<kit::TextField>, 3> fields() const {
        return {r_mail_field_, r_mail_check_field_, r_password_field_};
    }

    std::shared_ptr<kit::TextField> r_mail_field_;
    std::shared_ptr<kit::TextField> r_password_field_;
    std::shared_ptr<kit::TextField> r_mail_check_field_;
    std::shared_ptr<kit::ScrollView> Main_ScrollView_;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::View> keyboardBar_;
};
