#pragma once
// The password reissue: the user types the mail address of the account and the service mails the
// way to a new password. The address is sent as typed once it passes the e-mail test; the
// confirmation pops back to the login screen. A reply after the screen has gone is dropped.
#include <memory>

#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"

namespace kit {
class Button;
}

class PasswordRetransmissionViewController final : public UVBaseViewController,
                                                   public kit::TextFieldDelegate,
                                                   public kit::AlertViewDelegate {
public:
    static constexpr int kConfirmationAlertTag = 1;

    static std::shared_ptr<PasswordRetransmissionViewController> create() {
        return std::make_shared<PasswordRetransmissionViewController>();
    }

    bool check_retransmissionmail_send_flag() const { return check_retransmissionmail_send_flag_; }
    void setCheck_retransmissionmail_send_flag(bool flag) { check_retransmissionmail_send_flag_ = flag; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pushRetransmissionButton(kit::Button& sender);
    void pushToLoginButton(kit::Button& sender);

    bool textFieldShouldReturn(kit::TextField& field) override;
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    void NewPassDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);

    const std::shared_ptr<kit::TextField>& mailField() const { return mail_field_; }
    const std::shared_ptr<kit::View>& checkView() const { return check_view_; }

private:
    void uVConnectionDidReceivesError();

    std::shared_ptr<kit::TextField> mail_field_;
    std::shared_ptr<kit::View> retransmission_view_;
    std::shared_ptr<kit::View> check_view_;
    bool check_retransmissionmail_send_flag_ = false;
};
