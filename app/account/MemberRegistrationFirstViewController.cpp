/*
 * Runs the first sign-up step: six buttons lead to the mail sign-up, to a Twitter, Facebook or
 * Tencent Weibo sign-in, or to two help pages, under a terms overlay shown until its Agree is
 * pressed once. Each network's success callback goes through sendCheck, which posts
 * "/account/check", keeps the request in check_ and shows the activity overlay. checkReplied
 * handles only a reply check_ still answers, then either pushes the second step with the network's
 * type or reports the refusal. signIn_ tracks the sign-in waiting on a manager; checkOnReturn_ and
 * checked_ carry an unheard check across a trip away from the screen.
 */
#include "account/MemberRegistrationFirstViewController.h"

#include <algorithm>
#include <utility>

#include "account/FormRow.h"
#include "account/MemberRegistrationSecondViewController.h"
#include "account/AccountScreens.h"
#include "account/TavelinAccountRegistViewController.h"
#include "core/AppSettings.h"
#include "core/Localized.h"
#include "core/ReplyMessage.h"
#include "core/UVConnection.h"
#include "core/ui/ActivityView.h"
#include "core/ui/LocalizedAlert.h"
#include "foundation/Device.h"
#include "foundation/UserDefaults.h"
#include "social/FacebookManager.h"
#include "social/TCWeiboManager.h"
#include "social/TwitterManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScrollView.h"

namespace {

// The terms text as the layout has it, and its heights by language and system.
constexpr kit::Rect kRuleLayoutFrame(0, 0, 229, 7600);
// Heights given to the terms area in layOutRules: Japanese on a system below 5, Japanese on 5 or
// later, and any other language on 5 or later; another language below 5 keeps the 7600 of
// kRuleLayoutFrame.
constexpr double kRuleHeightJapaneseBefore5 = 6850;
constexpr double kRuleHeightJapanese = 6300;
constexpr double kRuleHeightOther = 8700;
// User-defaults key whose true value, set by pushOkButton, keeps viewDidLoad from showing the
// terms again.
constexpr const char* kRulesRead = "FirstRegistPageRead";
constexpr const char* kTerms =
    "Terms of use of Tavelin\n"
    "\n"
    "1. Tavelin lets you browse, download and post icons, wallpapers and stamps, comment on them, follow "
    "other users and make home-screen shortcuts.\n"
    "\n"
    "2. Tavelin talks to tavelin-service, a service that runs on your own computer. Your account, your posts, "
    "your comments and your settings are kept there and in Tavelin's own folder. They go to Twitter, Facebook "
    "or Tencent Weibo only when you sign in with one of them or share to it.\n"
    "\n"
    "3. Post only what you made or may share. Do not post what harms others, what the law forbids or what "
    "belongs to someone else. Any user may report a post; a post that breaks these terms may be removed.\n"
    "\n"
    "4. What others post stays theirs. You may use it on your own device; do not sell it or pass it off as "
    "your own.\n"
    "\n"
    "5. You may delete your own posts and comments at any time.\n"
    "\n"
    "6. Tavelin and tavelin-service come as they are, without any warranty. Keep your own copies of what "
    "matters to you.\n"
    "\n"
    "By pressing \"Agree\" you accept these terms.";
// Compared verbatim with a refusal's message in checkReplied; only this text signs the checked
// network out.
constexpr const char* kSnsUsed = "This sns account has already been used.";

// One row of sendCheck's table: the account_type sent, the user-defaults key holding the network's
// id, and the notification names of the reply and of the failure.
struct NetworkCheck {
    const char* accountType;
    const char* idKey;
    const char* finishName;
    const char* failName;
};

}  // namespace

void MemberRegistrationFirstViewController::loadView() {
    UVBaseViewController::loadView();
    const auto root = view();
    const auto self = strongSelf<MemberRegistrationFirstViewController>();
    using Self = MemberRegistrationFirstViewController;
    contentView_ = kit::View::create(root->bounds());
    root->addSubview(contentView_);
    // Each button's row, title and action; the two page links sit after a larger gap than the four
    // sign-up ways, and each action is wired to this screen through its member pointer.
    const struct {
        double y;
        const char* title;
        void (Self::*action)(kit::Button&);
    } buttons[] = {
        {20, "Sign up with Tavelin account", &Self::pushTavelinAccountRegistButton},
        {70, "Sign up with Twitter", &Self::pushTwitterButton},
        {120, "Sign up with Facebook", &Self::pushFacebookButton},
        {170, "Sign up with Tencent Weibo", &Self::pushTencentButton},
        {240, "Terms of use", &Self::pushPrivacyPolicy},
        {280, "Operating company", &Self::pushAboutConpany},
    };
    for (const auto& entry : buttons) {
        auto button = kit::Button::create(kit::ButtonType::RoundedRect, kit::Rect(form_row::kX, entry.y, form_row::kWidth, 40));
        button->setTitle(localized(entry.title));
        button->addTarget(self, entry.action, kit::ControlEventTouchUpInside);
        contentView_->addSubview(button);
    }

    // The overlay keeps the accept button at its bottom edge as the screen fits the view.
    RuleView_ = kit::View::create(root->bounds());
    RuleView_->setBackgroundColor(kit::Color::white());
    RuleView_->setAutoresizingMask(kit::AutoresizingFlexibleHeight);
    // The scroll area and the Agree button both follow the root's height: with a root 460 tall the
    // area runs from 10 to 400 and the button from 410 to 450; the flexible height and top margin
    // keep that split on resizing.
    RuleScrollView_ = kit::ScrollView::create(kit::Rect(45, 10, kRuleWidth, root->bounds().height() - 70));
    RuleScrollView_->setAutoresizingMask(kit::AutoresizingFlexibleHeight);
    RuleBackView_ = kit::View::create(kRuleLayoutFrame);
    RuleLabel_ = kit::Label::create(kRuleLayoutFrame, localized(kTerms));
    RuleLabel_->setNumberOfLines(0);
    RuleBackView_->addSubview(RuleLabel_);
    RuleScrollView_->addSubview(RuleBackView_);
    RuleView_->addSubview(RuleScrollView_);
    auto agree = kit::Button::create(kit::ButtonType::RoundedRect,
                                     kit::Rect(form_row::kX, root->bounds().height() - 50, form_row::kWidth, 40));
    agree->setTitle(localized("Agree"));
    agree->setAutoresizingMask(kit::AutoresizingFlexibleTopMargin);
    agree->addTarget(self, &Self::pushOkButton, kit::ControlEventTouchUpInside);
    RuleView_->addSubview(agree);
    root->addSubview(RuleView_);

    // Added after the terms overlay, so the activity view covers both the form and the terms while
    // it shows.
    _LoadView = MainActivityView::create(root->bounds());
    root->addSubview(_LoadView);
}

void MemberRegistrationFirstViewController::viewDidLoad() {
    UVBaseViewController::viewDidLoad();
    setTitle(localized("Sign up (Free)"));
    _LoadView->setHidden(true);
    RuleView_->setHidden(true);
    // The overlay starts hidden and is shown, with its layout, only until the terms have been
    // accepted once.
    if (!kit::UserDefaults::standard().boolForKey(kRulesRead)) layOutRules();
}

void MemberRegistrationFirstViewController::layOutRules() {
    RuleView_->setHidden(false);
    const auto& device = kit::Device::current();
    // The major version is read as a number and compared with 5; an empty language list counts as
    // not Japanese.
    const double system = kit::Value(device.systemVersion).doubleValue();
    const bool japanese = !device.preferredLanguages.empty() && device.preferredLanguages.front() == "ja";
    std::optional<double> height;
    if (japanese)
        height = system < 5 ? kRuleHeightJapaneseBefore5 : kRuleHeightJapanese;
    else if (system >= 5)
        height = kRuleHeightOther;
    // Without a height, as for an English system 4.x, the back view keeps its layout frame of
    // 7600.
    if (height) RuleBackView_->setFrame(kit::Rect(0, 0, kRuleWidth, *height));
    // The label is as tall as its text, up to the area's height, so its first line lies at the top
    // as the full terms, which fill the area, would have it.
    const double area = RuleBackView_->frame().height();
    // Example: in a 6300 area, text that fits in 5000 gives a 5000 label at the top; text needing
    // 7000 is cut to 6300. The content size then follows the back view, not the label.
    const double text = RuleLabel_->sizeThatFits({kRuleWidth, area}).height;
    RuleLabel_->setFrame(kit::Rect(0, 0, kRuleWidth, std::min(text, area)));
    RuleScrollView_->setContentSize(RuleBackView_->frame().size);
    RuleScrollView_->flashScrollIndicators();
}

void MemberRegistrationFirstViewController::pushOkButton(kit::Button& /*sender*/) {
    RuleView_->setHidden(true);
    auto& defaults = kit::UserDefaults::standard();
    // Saved for the next load, where viewDidLoad reads it to skip the terms.
    defaults.setBool(true, kRulesRead);
    defaults.synchronize();
}

void MemberRegistrationFirstViewController::viewWillAppear(bool animated) {
    UVBaseViewController::viewWillAppear(animated);
    hideLoginToolbar();
    // When takenFrom reports that this screen's sign-in was taken over, the overlay it raised is
    // hidden.
    if (signIn_.takenFrom(*this)) _LoadView->setHidden(true);
    // std::exchange clears the flag as it is read, so a check marked by viewWillDisappear is sent
    // once again for the same network.
    if (std::exchange(checkOnReturn_, false)) sendCheck(checked_);
}

void MemberRegistrationFirstViewController::viewWillDisappear(bool animated) {
    // This screen's observers are dropped first, so notifications arriving while it is away are
    // not handled here.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // When check_.leave() returns true the check is marked for resending by viewWillAppear, and
    // the overlay is hidden until then.
    if (check_.leave()) {
        checkOnReturn_ = true;
        _LoadView->setHidden(true);
    }
    UVBaseViewController::viewWillDisappear(animated);
}

// The mail way.

void MemberRegistrationFirstViewController::pushTavelinAccountRegistButton(kit::Button& /*sender*/) {
    auto regist = TavelinAccountRegistViewController::create();
    // Pushed in its "new" type; with no navigation controller nothing is pushed.
    regist->setType("new");
    if (auto navigation = navigationController()) navigation->pushViewController(regist, true);
}

// Facebook.

void MemberRegistrationFirstViewController::pushFacebookButton(kit::Button& /*sender*/) {
    auto& facebook = FacebookManager::sharedManager();
    // A valid session is logged out first, so authorize starts from a signed-out manager.
    if (facebook.isSessionValid()) facebook.logout();
    _LoadView->setHidden(false);
    facebook.setMainView(strongSelf<MemberRegistrationFirstViewController>());
    // The manager's main view and signIn_ are set before authorize, so its callbacks land on this
    // screen while the wait is recorded.
    signIn_.began(facebook);
    facebook.authorize();
}

// Facebook's success callback; the check sends whatever id user defaults hold under
// "facebook_account_id".
void MemberRegistrationFirstViewController::GoSecondStep() { sendCheck(Network::Facebook); }

void MemberRegistrationFirstViewController::TwitterLoginFailed() {
    // Each network's failure callback ends the wait, fades the overlay and signs that one network
    // out if it is still signed in.
    signIn_.ended();
    _LoadView->fadeOut();
    if (auto& twitter = TwitterManager::sharedManager(); twitter.isAuthorized()) twitter.logout();
}

void MemberRegistrationFirstViewController::FacebookLoginFailed() {
    signIn_.ended();
    _LoadView->fadeOut();
    if (auto& facebook = FacebookManager::sharedManager(); facebook.isSessionValid()) facebook.logout();
}

// Twitter.

void MemberRegistrationFirstViewController::pushTwitterButton(kit::Button& /*sender*/) {
    auto& twitter = TwitterManager::sharedManager();
    if (twitter.isAuthorized()) twitter.logout();
    _LoadView->setHidden(false);
    twitter.setMainView(strongSelf<MemberRegistrationFirstViewController>());
    signIn_.began(twitter);
    showTwitterOAuthView();
}

void MemberRegistrationFirstViewController::showTwitterOAuthView() {
    auto page = SA_OAuthTwitterController::controllerToEnterCredentialsWithTwitterEngine(
        TwitterManager::sharedManager().engine(), weakSelf<SA_OAuthTwitterControllerDelegate>(), 1);
    // When no page comes back, nothing is presented.
    if (page) presentViewController(page, true);
}

void MemberRegistrationFirstViewController::OAuthTwitterControllerAuthenticatedWithUsername(
    SA_OAuthTwitterController& /*controller*/, const std::string& username) {
    auto& twitter = TwitterManager::sharedManager();
    twitter.setMainView(strongSelf<MemberRegistrationFirstViewController>());
    twitter.dogetUserInformation();
    auto& defaults = kit::UserDefaults::standard();
    // The manager is pointed back at this screen before asking for the user's information, and the
    // name is kept under "twitter_account_name".
    defaults.setString(username, "twitter_account_name");
    defaults.synchronize();
}

// A failed PIN page alerts and a cancelled one does not; both end the wait and hide the overlay
// without signing out.
void MemberRegistrationFirstViewController::OAuthTwitterControllerFailed(SA_OAuthTwitterController& /*controller*/) {
    showLocalizedAlert("Error", "Twitter authentication failed.", "Yes");
    signIn_.ended();
    _LoadView->setHidden(true);
}

void MemberRegistrationFirstViewController::OAuthTwitterControllerCanceled(SA_OAuthTwitterController& /*controller*/) {
    signIn_.ended();
    _LoadView->setHidden(true);
}

void MemberRegistrationFirstViewController::TwitterGoSecondStep() { sendCheck(Network::Twitter); }

// Tencent Weibo.

void MemberRegistrationFirstViewController::pushTencentButton(kit::Button& /*sender*/) {
    _LoadView->setHidden(false);
    auto& weibo = TCWeiboManager::sharedManager();
    const bool signedIn = weibo.isSessionValid();
    weibo.setMainView(strongSelf<MemberRegistrationFirstViewController>());
    signIn_.began(weibo);
    if (!signedIn) weibo.onLogout();
    weibo.onLogin();
}

void MemberRegistrationFirstViewController::goTencentSecondStep() { sendCheck(Network::Tencent); }

void MemberRegistrationFirstViewController::TencentLoginFailed() {
    signIn_.ended();
    _LoadView->fadeOut();
    if (auto& weibo = TCWeiboManager::sharedManager(); weibo.isSessionValid()) weibo.onLogout();
}

// The check.

void MemberRegistrationFirstViewController::sendCheck(Network network) {
    using Self = MemberRegistrationFirstViewController;
    // Both tables are indexed by Network's value, so their rows must stay in the enum's order
    // Facebook, Twitter, Tencent; Twitter, index 1, sends "twitter" with the id under
    // "twitter_account_id".
    static constexpr NetworkCheck kChecks[] = {
        {"facebook", "facebook_account_id", "FBAccountCheckDidReceivesData", "FBAccountCheckDidReceivesError"},
        {"twitter", "twitter_account_id", "TWAccountCheckDidReceivesData", "TWAccountCheckDidReceivesError"},
        {"tencent", "tencent_account_id", "TCAccountCheckDidReceivesData", "TCAccountCheckDidReceivesError"},
    };
    static constexpr UVConnection::Selector<Self> kHandlers[] = {
        &Self::FBAccountCheckDidReceivesData, &Self::TWAccountCheckDidReceivesData, &Self::TCAccountCheckDidReceivesData};
    const auto index = static_cast<std::size_t>(network);
    const NetworkCheck& check = kChecks[index];
    // The sign-in wait ends here and checked_ records the network, so viewWillAppear can resend
    // the same check.
    signIn_.ended();
    checked_ = network;
    _LoadView->setHidden(false);
    // Replies are later passed through check_.answers, which decides whether they belong to the
    // request set here.
    check_.set(UVConnection::instance().sendRequest<Self>(
        AppSettings::shared().apiURL("/account/check"),
        kit::Dict{{"account_type", check.accountType},
                  {"sns_id", kit::UserDefaults::standard().stringForKey(check.idKey)}},
        strongSelf<Self>(), kHandlers[index], check.finishName, &Self::uVConnectionDidFailReceive, check.failName));
}

void MemberRegistrationFirstViewController::FBAccountCheckDidReceivesData(const kit::Notification& n) {
    checkReplied(n, Network::Facebook);
}

void MemberRegistrationFirstViewController::TWAccountCheckDidReceivesData(const kit::Notification& n) {
    checkReplied(n, Network::Twitter);
}

void MemberRegistrationFirstViewController::TCAccountCheckDidReceivesData(const kit::Notification& n) {
    checkReplied(n, Network::Tencent);
}

void MemberRegistrationFirstViewController::checkReplied(const kit::Notification& n, Network network) {
    // The reply is analyzed first; one that check_ does not answer is then dropped with no change
    // on screen.
    const kit::Value analyzed = UVConnection::instance().connectionAnalyzeWithNotification(n);
    if (!check_.answers(n)) return;
    // Forgotten before either outcome, so the request is settled whether it is accepted or
    // refused.
    check_.forget();
    // Given the shared error path and a message handler; the message handler hides the overlay,
    // alerts and, only for kSnsUsed, signs out the network that was checked, so other refusals
    // keep the sign-in.
    const kit::Dict* reply = successfulReply(
        analyzed, [this] { uVConnectionDidReceivesError(); },
        [this, network](const std::string& message) {
            _LoadView->setHidden(true);
            showLocalizedAlert("Error", message, "OK");
            if (message != kSnsUsed) return;
            switch (network) {
                case Network::Facebook: FacebookManager::sharedManager().logout(); break;
                case Network::Twitter: TwitterManager::sharedManager().logout(); break;
                case Network::Tencent: TCWeiboManager::sharedManager().onLogout(); break;
            }
        });
    if (!reply) return;
    _LoadView->setHidden(true);
    // Indexed by the same Network value; a free Tencent account pushes the second step with
    // "tencent".
    static constexpr const char* kTypes[] = {"facebook", "twitter", "tencent"};
    auto second = MemberRegistrationSecondViewController::create();
    second->setSns_type(kTypes[static_cast<std::size_t>(network)]);
    if (auto navigation = navigationController()) navigation->pushViewController(second, true);
}

void MemberRegistrationFirstViewController::uVConnectionDidFailReceive(const kit::Notification& n) {
    if (!check_.answers(n)) return;
    check_.forget();
    uVConnectionDidReceivesError();
}

// Facebook and Twitter are signed out only when still signed in; Tencent Weibo's session is left
// as it is.
void MemberRegistrationFirstViewController::uVConnectionDidReceivesError() {
    _LoadView->setHidden(true);
    showConnectionFailedAlert("");
    _LoadView->fadeOut();
    if (auto& facebook = FacebookManager::sharedManager(); facebook.isSessionValid()) facebook.logout();
    if (auto& twitter = TwitterManager::sharedManager(); twitter.isAuthorized()) twitter.logout();
}

// Page links.

void MemberRegistrationFirstViewController::pushPrivacyPolicy(kit::Button& /*sender*/) {
    pushHelpPage(*this, kTermsOfUsePage);
}

void MemberRegistrationFirstViewController::pushAboutConpany(kit::Button& /*sender*/) {
    pushHelpPage(*this, kOperatingCompanyPage);
}
