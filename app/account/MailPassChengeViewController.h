#pragma once
// The change of the mail account's address (mode 1, opened with the current address) or password
// (mode 0): the fields are checked in order, then "/user/modify" is sent with `mailaddress` or with
// `old_password` and `new_password`; a confirmed change shows "Confirmation" and pops the screen.
// A refused one leaves the fields as typed. A reply after the screen has gone is dropped.
#include <memory>
#include <string>

#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "ui/TextField.h"

class MainActivityView;

namespace kit {
class Label;
class ScrollView;
}  // namespace kit

class MailPassChengeViewController final : public UVBaseViewController, public kit::TextFieldDelegate {
public:
    static constexpr char kMailMode = 1;
    static constexpr char kPasswordMode = 0;

    static std::shared_ptr<MailPassChengeViewController> create() {
        return std::make_shared<MailPassChengeViewController>();
    }

    char check_changeitem_flag_() const { return check_changeitem_flag_value_; }
    void setCheck_changeitem_flag_(char mode) { check_changeitem_flag_value_ = mode; }
    const std::string& mail_address() const { return mail_address_; }
    void setMail_address(std::string address) { mail_address_ = std::move(address); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pushDidButton();
    bool textFieldShouldReturn(kit::TextField& field) override;

    void ChangeMailAdressDidReceivesData(const kit::Notification& n);
    void ChangePasswordDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);

    const std::shared_ptr<kit::TextField>& mail_field() const { return mail_field_; }
    const std::shared_ptr<kit::TextField>& now_pass_field() const { return now_pass_field_; }
    const std::shared_ptr<kit::TextField>& pass_field() const { return pass_field_; }
    const std::shared_ptr<kit::TextField>& check_pass_field() const { return check_pass_field_; }
    const std::shared_ptr<kit::View>& pass_view() const { return pass_view_; }
    const std::shared_ptr<MainActivityView>& ActivityView() const { return ActivityView_; }

private:
    void validationAlert(const char* message);
    void changeReply(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    std::shared_ptr<kit::View> mail_change_view_;
    std::shared_ptr<kit::ScrollView> Mail_Change_ScrollView_;
    std::shared_ptr<kit::Label> now_mail_adress_label_;
    std::shared_ptr<kit::TextField> mail_field_;
    std::shared_ptr<kit::TextField> check_mail_field_;
    std::shared_ptr<kit::View> pass_view_;
    std::shared_ptr<kit::ScrollView> Pass_Change_ScrollView_;
    std::shared_ptr<kit::TextField> now_pass_field_;
    std::shared_ptr<kit::TextField> pass_field_;
    std::shared_ptr<kit::TextField> check_pass_field_;
    std::shared_ptr<MainActivityView> ActivityView_;
    std::string mail_address_;
    char check_changeitem_flag_value_ = kPasswordMode;
};
