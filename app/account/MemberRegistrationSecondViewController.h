#pragma once
// The last sign-up step, shared by the four ways: the user's name, gender and country, then
// "/entry/regist" with the way's credentials ("facebook", "twitter", "tencent" from the stored
// sign-in, "tavelin" from the registration data of the mail sign-up). A granted session is stored
// (not "isNeedMypageReload"); the recommended users are presented ("Let's follow", "top") and the
// sign-up screens popped, after the "Sign up successful!" alert except for Twitter. The pickers
// take a row only through their OK buttons. Without an account type nothing is sent.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ChoicePicker.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"
#include "social/SNSAccountCallbacks.h"
#include "ui/AlertView.h"
#include "ui/TextField.h"

class MainActivityView;

namespace kit {
class Button;
class Label;
}  // namespace kit

class MemberRegistrationSecondViewController final : public UVBaseViewController,
                                                      public kit::TextFieldDelegate,
                                                      public kit::AlertViewDelegate,
                                                      public SNSAccountCallbacks {
public:
    static constexpr int kSignUpAlertTag = 1;

    static std::shared_ptr<MemberRegistrationSecondViewController> create() {
        return std::make_shared<MemberRegistrationSecondViewController>();
    }

    void setSns_type(std::string type) { sns_type_ = std::move(type); }
    const std::string& sns_type() const { return sns_type_; }
    void setRegistrationData(kit::Dict data) { _RegistrationData = std::move(data); }
    const kit::Dict& RegistrationData() const { return _RegistrationData; }
    const std::vector<std::string>& genders() const { return genderChoice_->rows(); }
    const std::vector<std::string>& countrys() const { return countryChoice_->rows(); }
    void setGender_choice(std::string choice) { gender_choice_ = std::move(choice); }
    const std::string& gender_choice() const { return gender_choice_; }
    void setCountry_choice(std::string choice) { country_choice_ = std::move(choice); }
    const std::string& country_choice() const { return country_choice_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout actions.
    void pushGenderButton(kit::Button& sender);
    void pushCountryButton(kit::Button& sender);
    void pushGenderOkButton(kit::Button& sender);
    void pushCountryOkButton(kit::Button& sender);
    void pushRegistrationButton(kit::Button& sender);
    void pushPrivacyPolicy(kit::Button& sender);
    void pushAboutConpany(kit::Button& sender);
    void closeKeyboard(kit::Button& sender);

    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textFieldShouldBeginEditing(kit::TextField& field) override;

    // Facebook's profile name; a failed profile request lowers the busy overlay.
    void setMyname(const std::string& name) override;
    void FacebookLoginFailed() override;

    void uVConnectionDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void alertViewClickedButtonAtIndex(kit::AlertView& alert, int buttonIndex) override;

    const std::shared_ptr<kit::TextField>& nameField() const { return r_username_field_; }
    const std::shared_ptr<kit::Label>& genderLabel() const { return r_gender_label_; }
    const std::shared_ptr<kit::Label>& countryLabel() const { return r_country_label_; }
    const std::shared_ptr<kit::PickerView>& genderPicker() const { return genderChoice_->picker(); }
    const std::shared_ptr<kit::PickerView>& countryPicker() const { return countryChoice_->picker(); }
    const std::shared_ptr<kit::View>& genderPanel() const { return genderChoice_->panel(); }
    const std::shared_ptr<kit::View>& countryPanel() const { return countryChoice_->panel(); }
    const std::shared_ptr<MainActivityView>& loadView_() const { return _LoadView; }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }

private:
    void raise(ChoicePicker& choice);
    void lower(ChoicePicker& choice);
    // The request's parameters by the account type; nothing without a known type.
    std::optional<kit::Dict> registrationParams();
    void storeAndContinue(const kit::Dict& result);
    void uVConnectionDidReceivesError();
    void showRecommendedUsers();
    void popBack();

    std::shared_ptr<kit::View> registration_view_;
    std::shared_ptr<kit::TextField> r_username_field_;
    std::shared_ptr<kit::Label> r_gender_label_;
    std::shared_ptr<kit::Label> r_country_label_;
    std::shared_ptr<kit::Button> registration_button_;
    std::shared_ptr<ChoicePicker> genderChoice_;
    std::shared_ptr<ChoicePicker> countryChoice_;
    std::shared_ptr<kit::Label> country_choise_label_;
    std::shared_ptr<kit::Label> gender_choise_label_;
    std::shared_ptr<kit::Button> r_gender_button_;
    std::shared_ptr<kit::Button> r_country_button_;
    std::shared_ptr<MainActivityView> _LoadView;
    std::shared_ptr<kit::View> keyboardBar_;
    std::string sns_type_;
    kit::Dict _RegistrationData;
    std::string gender_choice_;
    std::string country_choice_;
};
