#pragma once
// The start of signing up, pushed on the root navigation by the login toolbar or on the post tab:
// the mail way (the mail sign-up in its "new" type) or a fresh Twitter, Facebook or Tencent Weibo
// sign-in whose account "/account/check" must find free before the profile step. An account
// already used signs exactly that network out; an unreadable reply or a failed connection signs
// Facebook and Twitter out. The terms of use cover the form until accepted once
// ("FirstRegistPageRead"). A check that the screen did not hear because it was away is sent again
// when it comes back, its overlay with it; a sign-in that another screen took over meanwhile ends
// its wait.
#include <memory>
#include <string>

#include "account/SignInWait.h"
#include "core/CurrentRequest.h"
#include "core/ui/UVBaseViewController.h"
#include "foundation/NotificationCenter.h"
#include "social/SA_OAuthTwitterController.h"
#include "social/SNSAccountCallbacks.h"

class MainActivityView;

namespace kit {
class Button;
class Label;
class ScrollView;
}  // namespace kit

class MemberRegistrationFirstViewController final : public UVBaseViewController,
                                                     public SNSAccountCallbacks,
                                                     public SA_OAuthTwitterControllerDelegate {
public:
    static constexpr double kRuleWidth = 229;

    static std::shared_ptr<MemberRegistrationFirstViewController> create() {
        return std::make_shared<MemberRegistrationFirstViewController>();
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Layout actions.
    void pushFacebookButton(kit::Button& sender);
    void pushTwitterButton(kit::Button& sender);
    void pushTencentButton(kit::Button& sender);
    void pushTavelinAccountRegistButton(kit::Button& sender);
    void pushOkButton(kit::Button& sender);
    void pushPrivacyPolicy(kit::Button& sender);
    void pushAboutConpany(kit::Button& sender);

    // The managers' callbacks.
    void GoSecondStep() override;
    void TwitterGoSecondStep() override;
    void goTencentSecondStep() override;
    void TwitterLoginFailed() override;
    void FacebookLoginFailed() override;
    void TencentLoginFailed() override;

    // The PIN page.
    void showTwitterOAuthView();
    void OAuthTwitterControllerAuthenticatedWithUsername(SA_OAuthTwitterController& controller,
                                                         const std::string& username) override;
    void OAuthTwitterControllerFailed(SA_OAuthTwitterController& controller) override;
    void OAuthTwitterControllerCanceled(SA_OAuthTwitterController& controller) override;

    // The check's replies.
    void FBAccountCheckDidReceivesData(const kit::Notification& n);
    void TWAccountCheckDidReceivesData(const kit::Notification& n);
    void TCAccountCheckDidReceivesData(const kit::Notification& n);
    void uVConnectionDidFailReceive(const kit::Notification& n);
    void uVConnectionDidReceivesError();

    const std::shared_ptr<MainActivityView>& loadView_() const { return _LoadView; }
    const std::shared_ptr<kit::View>& ruleView() const { return RuleView_; }
    const std::shared_ptr<kit::ScrollView>& ruleScrollView() const { return RuleScrollView_; }
    const std::shared_ptr<kit::View>& ruleBackView() const { return RuleBackView_; }
    const std::shared_ptr<kit::Label>& ruleLabel() const { return RuleLabel_; }

protected:
    bool hidesLoginToolbar() const override { return true; }
    bool keepsRootNavigationBar() const override { return true; }

private:
    enum class Network { Facebook, Twitter, Tencent };
    void sendCheck(Network network);
    void checkReplied(const kit::Notification& n, Network network);
    void layOutRules();

    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<MainActivityView> _LoadView;
    std::shared_ptr<kit::View> RuleView_;
    std::shared_ptr<kit::ScrollView> RuleScrollView_;
    std::shared_ptr<kit::View> RuleBackView_;
    std::shared_ptr<kit::Label> RuleLabel_;
    SignInWait signIn_;
    CurrentRequest check_;
    Network checked_ = Network::Facebook;  // the network of the last check
    bool checkOnReturn_ = false;
};
